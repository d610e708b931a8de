/*
 * Loads the level database asset once and checks its vehicle and course tables against the rules
 * the game's balance and variety rest on. The fixture keeps the loaded settings in static members
 * that the tests only read, so their order does not matter. Some checks complete each other:
 * counting distinct enum values proves full coverage only together with a check that the values
 * are in range.
 */
#include "game/data/LevelSettingsLoader.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>
#include <tuple>

namespace fr
{
namespace
{

class ShippedLevelSettings : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // Runs once for the whole suite, so a thousand stages are not loaded again for each test.
        // A failed load is only recorded here and is reported by SetUp.
        Result<LevelSettings> loaded = LevelSettingsLoader::LoadAsset("Databases/LevelSettings");
        s_isLoaded = loaded.IsOk();
        s_Error = loaded.GetError();
        if (loaded)
        {
            s_Settings = std::move(*loaded);
        }
    }

    // A fatal failure in SetUp keeps GoogleTest from running the test body, so after a failed load
    // no test indexes into empty tables.
    void SetUp() override { ASSERT_TRUE(s_isLoaded) << s_Error; }

    static inline LevelSettings s_Settings;
    static inline std::string s_Error;
    static inline bool s_isLoaded = false;
};

TEST_F(ShippedLevelSettings, HasEveryVehicleSlotAndAThousandStages)
{
    EXPECT_EQ(s_Settings.vehicles.size(), static_cast<std::size_t>(EnVehicle::Max));
    EXPECT_EQ(s_Settings.courses.size(), 1000u);
}

TEST_F(ShippedLevelSettings, StarterCarIsFreeAndPricesRise)
{
    EXPECT_EQ(s_Settings.vehicles[0].price, 0);
    EXPECT_EQ(s_Settings.vehicles[0].rarity, 1);
    std::set<int> rarities;
    // Starts at 1 because each vehicle is compared with the one before it. Prices must rise
    // strictly, while neighbours may share a rarity.
    for (std::size_t i = 1; i < s_Settings.vehicles.size(); ++i)
    {
        EXPECT_GT(s_Settings.vehicles[i].price, s_Settings.vehicles[i - 1].price) << "vehicle " << i;
        EXPECT_GE(s_Settings.vehicles[i].rarity, s_Settings.vehicles[i - 1].rarity) << "vehicle " << i;
    }
    for (const LevelSettingsVehicles& vehicle : s_Settings.vehicles)
    {
        rarities.insert(vehicle.rarity);
    }
    EXPECT_EQ(rarities, (std::set<int>{1, 2, 3}));
}

TEST_F(ShippedLevelSettings, EveryCarDrivesDifferentlyAndCanTakeTheSameCurves)
{
    // Two vehicles with the same five values collapse into one entry, so the final size check
    // fails if a pair drives alike.
    std::set<std::tuple<float, float, float, float, float>> tunings;
    for (std::size_t i = 0; i < s_Settings.vehicles.size(); ++i)
    {
        const LevelSettingsVehicles& v = s_Settings.vehicles[i];
        tunings.emplace(v.speed, v.turningSpeed, v.handleSmoothness, v.turningRot, v.turningRotBody);
        EXPECT_GT(v.turningSpeed, 0.0f) << "vehicle " << i;
        EXPECT_LE(v.turningSpeed, v.speed) << "vehicle " << i;
        // Below 1 the steering eases in over several physics steps instead of snapping to the finger.
        EXPECT_GT(v.handleSmoothness, 0.0f) << "vehicle " << i;
        EXPECT_LT(v.handleSmoothness, 1.0f) << "vehicle " << i;
        // Tightest full-lock radius at 50 physics steps a second, in world units.
        const float radius = v.turningSpeed / (v.turningRot * 50.0f * 3.14159265f / 180.0f);
        // The turn per step in degrees, times 50 steps and pi / 180, is the turn rate in radians
        // per second, and speed divided by that rate is the radius. For example, speed 20 with 2
        // degrees a step gives 100 degrees or about 1.745 radians a second, so a radius of about
        // 11.5, which passes.
        EXPECT_GE(radius, 9.0f) << "vehicle " << i;
        EXPECT_LE(radius, 12.0f) << "vehicle " << i;
    }
    EXPECT_EQ(tunings.size(), s_Settings.vehicles.size());
}

TEST_F(ShippedLevelSettings, CoursesAreInStageOrderAndEndInAGoal)
{
    for (std::size_t i = 0; i < s_Settings.courses.size(); ++i)
    {
        const LevelSettingsCourses& course = s_Settings.courses[i];
        EXPECT_EQ(course.level, static_cast<int>(i) + 1);
        const auto parts = course.GetParts();
        // Goal in the first slot means a course of zero pieces, by the same reading that
        // PieceCount uses.
        EXPECT_NE(parts[0], EnCourseParts::Goal) << "stage " << course.level << " has no pieces";
        for (EnCourseParts part : parts)
        {
            EXPECT_GE(static_cast<int>(part), 0);
            EXPECT_LT(part, EnCourseParts::Max) << "stage " << course.level;
        }
    }
}

TEST_F(ShippedLevelSettings, UsesEveryPieceKind)
{
    std::set<EnCourseParts> kinds;
    for (const LevelSettingsCourses& course : s_Settings.courses)
    {
        for (EnCourseParts part : course.GetParts())
        {
            kinds.insert(part);
        }
    }
    // Goal counts as a kind too. The set's size proves that each kind occurs because
    // CoursesAreInStageOrderAndEndInAGoal keeps the values between 0 and Max - 1.
    EXPECT_EQ(kinds.size(), static_cast<std::size_t>(EnCourseParts::Max));
}

// Counts the parts in front of the first Goal, so anything after it is ignored. With Goal at index
// 4 the result is 4; without a Goal, find returns the end and the result is the whole length.
int PieceCount(const LevelSettingsCourses& course)
{
    const auto parts = course.GetParts();
    return static_cast<int>(std::find(parts.begin(), parts.end(), EnCourseParts::Goal) - parts.begin());
}

TEST_F(ShippedLevelSettings, CoursesStartShortAndGrowToThirtyPieces)
{
    EXPECT_LE(PieceCount(s_Settings.courses.front()), 10);
    int longestEarly = 0;
    int longestLate = 0;
    for (std::size_t i = 0; i < s_Settings.courses.size(); ++i)
    {
        // The reference picks which maximum this stage updates: indices 0 to 99, stages 1 to 100,
        // go to the early one and the rest to the late one.
        int& longest = i < 100 ? longestEarly : longestLate;
        longest = std::max(longest, PieceCount(s_Settings.courses[i]));
    }
    // The later stages must reach exactly 30 pieces, so this fails both when a course is longer
    // and when none is that long.
    EXPECT_EQ(longestLate, 30);
    EXPECT_LE(longestEarly, 30);
}

TEST_F(ShippedLevelSettings, NeighbouringDesignedStagesLookDifferent)
{
    // The stages after the hand-drawn ones change guide, fog, sky and music from one to the next.
    for (std::size_t i = 24; i < s_Settings.courses.size(); ++i)
    {
        // The first pair compared is stage 24 at index 23 with stage 25 at index 24.
        const LevelSettingsCourses& a = s_Settings.courses[i - 1];
        const LevelSettingsCourses& b = s_Settings.courses[i];
        EXPECT_NE(a.guideMat, b.guideMat) << "stage " << b.level;
        EXPECT_NE(a.fogColor, b.fogColor) << "stage " << b.level;
        EXPECT_NE(a.skyboxMat, b.skyboxMat) << "stage " << b.level;
        EXPECT_NE(a.bgm, b.bgm) << "stage " << b.level;
    }
}

TEST_F(ShippedLevelSettings, AdsWaitForTheFourthStageAndLootBoxesComeEveryFewStages)
{
    for (std::size_t i = 0; i < 3; ++i)
    {
        EXPECT_FALSE(s_Settings.courses[i].isUseAds) << "stage " << i + 1;
    }
    for (std::size_t i = 3; i < s_Settings.courses.size(); ++i)
    {
        EXPECT_TRUE(s_Settings.courses[i].isUseAds) << "stage " << i + 1;
    }
    for (std::size_t ten = 0; ten < s_Settings.courses.size(); ten += 10)
    {
        int boxes = 0;
        // Each block covers ten stages, so the course count has to be a multiple of ten for the
        // last block to stay inside the table.
        for (std::size_t i = ten; i < ten + 10; ++i)
        {
            boxes += s_Settings.courses[i].isUseLootBox ? 1 : 0;
            // The test on i keeps the first stage from looking at index -1. The pair may straddle
            // two blocks: at i = 10 it compares stages 10 and 11.
            EXPECT_FALSE(i > 0 && s_Settings.courses[i].isUseLootBox &&
                         s_Settings.courses[i - 1].isUseLootBox)
                << "loot boxes on stages " << i << " and " << i + 1;
        }
        EXPECT_GE(boxes, 1) << "stages " << ten + 1 << " to " << ten + 10;
        EXPECT_LE(boxes, 4) << "stages " << ten + 1 << " to " << ten + 10;
    }
}

TEST_F(ShippedLevelSettings, UsesEveryPresentationChoice)
{
    std::set<EnCourceGuideMat> guides;
    std::set<EnFogColor> fogs;
    std::set<EnSkyboxMat> skies;
    std::set<EnBgm> tracks;
    bool isAnyLootBox = false;
    for (const LevelSettingsCourses& course : s_Settings.courses)
    {
        guides.insert(course.guideMat);
        fogs.insert(course.fogColor);
        skies.insert(course.skyboxMat);
        tracks.insert(course.bgm);
        isAnyLootBox = isAnyLootBox || course.isUseLootBox;
    }
    EXPECT_EQ(guides.size(), static_cast<std::size_t>(EnCourceGuideMat::Max));
    EXPECT_EQ(fogs.size(), static_cast<std::size_t>(EnFogColor::Max));
    EXPECT_EQ(skies.size(), static_cast<std::size_t>(EnSkyboxMat::Max));
    EXPECT_EQ(tracks.size(), static_cast<std::size_t>(EnBgm::Max));
    // A std::set is ordered, so its first and last entries bound all the others. With the sizes
    // equal to Max, values from 0 to Max - 1 leave no gap: for a Max of 4, {0, 1, 2, 5} has the
    // right size but fails the upper bound.
    EXPECT_GE(static_cast<int>(*guides.begin()), 0);
    EXPECT_GE(static_cast<int>(*fogs.begin()), 0);
    EXPECT_GE(static_cast<int>(*skies.begin()), 0);
    EXPECT_GE(static_cast<int>(*tracks.begin()), 0);
    EXPECT_LT(*guides.rbegin(), EnCourceGuideMat::Max);
    EXPECT_LT(*fogs.rbegin(), EnFogColor::Max);
    EXPECT_LT(*skies.rbegin(), EnSkyboxMat::Max);
    EXPECT_LT(*tracks.rbegin(), EnBgm::Max);
    EXPECT_TRUE(isAnyLootBox);
    EXPECT_FALSE(s_Settings.courses[0].isUseAds) << "the first stage plays without an interstitial";
}

} // namespace
} // namespace fr
