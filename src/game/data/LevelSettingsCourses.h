#pragma once

#include "game/data/LevelEnums.h"

#include <array>
#include <vector>

namespace fr
{

// One stage of the level database: its presentation, its result-screen switches and its track pieces
// in driving order. Stage N is the record at index N - 1; `level` is only the authors' label.
struct LevelSettingsCourses
{
    static constexpr int c_PartsMax = 30;

    int level = 0;
    bool isUseAds = false;
    bool isUseLootBox = false;
    EnCourceGuideMat guideMat = EnCourceGuideMat::Red;
    EnFogColor fogColor = EnFogColor::Gray;
    EnSkyboxMat skyboxMat = EnSkyboxMat::Skybox1_RED;
    EnBgm bgm = EnBgm::TokyoNight;
    // A Goal ends the list early; unused slots hold Goal.
    EnCourseParts parts01 = EnCourseParts::Goal;
    EnCourseParts parts02 = EnCourseParts::Goal;
    EnCourseParts parts03 = EnCourseParts::Goal;
    EnCourseParts parts04 = EnCourseParts::Goal;
    EnCourseParts parts05 = EnCourseParts::Goal;
    EnCourseParts parts06 = EnCourseParts::Goal;
    EnCourseParts parts07 = EnCourseParts::Goal;
    EnCourseParts parts08 = EnCourseParts::Goal;
    EnCourseParts parts09 = EnCourseParts::Goal;
    EnCourseParts parts10 = EnCourseParts::Goal;
    EnCourseParts parts11 = EnCourseParts::Goal;
    EnCourseParts parts12 = EnCourseParts::Goal;
    EnCourseParts parts13 = EnCourseParts::Goal;
    EnCourseParts parts14 = EnCourseParts::Goal;
    EnCourseParts parts15 = EnCourseParts::Goal;
    EnCourseParts parts16 = EnCourseParts::Goal;
    EnCourseParts parts17 = EnCourseParts::Goal;
    EnCourseParts parts18 = EnCourseParts::Goal;
    EnCourseParts parts19 = EnCourseParts::Goal;
    EnCourseParts parts20 = EnCourseParts::Goal;
    EnCourseParts parts21 = EnCourseParts::Goal;
    EnCourseParts parts22 = EnCourseParts::Goal;
    EnCourseParts parts23 = EnCourseParts::Goal;
    EnCourseParts parts24 = EnCourseParts::Goal;
    EnCourseParts parts25 = EnCourseParts::Goal;
    EnCourseParts parts26 = EnCourseParts::Goal;
    EnCourseParts parts27 = EnCourseParts::Goal;
    EnCourseParts parts28 = EnCourseParts::Goal;
    EnCourseParts parts29 = EnCourseParts::Goal;
    EnCourseParts parts30 = EnCourseParts::Goal;

    // parts01 ... parts30 as a fresh array, parts01 first.
    std::array<EnCourseParts, c_PartsMax> GetParts() const;
    // Fills the slots from parts01 on with the given pieces (at most 30) and the rest with Goal.
    void SetParts(const std::vector<EnCourseParts>& parts);

    bool operator==(const LevelSettingsCourses&) const = default;
};

} // namespace fr
