#pragma once

#include "game/data/LevelSettingsCourses.h"
#include "game/data/LevelSettingsVehicles.h"

#include <vector>

namespace fr
{

// The level database: every vehicle and every stage of the game, read-only once loaded.
struct LevelSettings
{
    std::vector<LevelSettingsVehicles> vehicles;
    std::vector<LevelSettingsCourses> courses;

    bool operator==(const LevelSettings&) const = default;
};

} // namespace fr
