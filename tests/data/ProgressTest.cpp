/*
 * Checks how a player's progress is changed, stored and reported, using a store in memory and a
 * recorder in place of the real services. A test presets stored values, builds a Progress on them,
 * makes a change, and then looks at the store's keys and save count or at the levels the recorder
 * noted. Values have to be preset before the Progress is built for it to start from them.
 */
#include "game/data/Progress.h"

#include "data/AnalyticsRecorder.h"
#include "data/MemoryPreferencesStore.h"
#include "data/TestContext.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>

namespace fr
{
namespace
{

// Three courses and two vehicles, the second priced 100.
constexpr const char* SmallDatabase = R"({
  "vehicles": [
    {"id": 0, "price": 0, "speed": 30, "turningSpeed": 26, "handleSmoothness": 0.15, "turningRot": 3},
    {"id": 1, "price": 100, "speed": 30, "turningSpeed": 26, "handleSmoothness": 0.15, "turningRot": 3}
  ],
  "courses": [
    {"level": 1, "parts": ["ST", "Goal"]},
    {"level": 2, "parts": ["L45", "Goal"]},
    {"level": 3, "parts": ["R45", "Goal"]}
  ]
})";

class ProgressTest : public ::testing::Test
{
protected:
    test::MemoryPreferencesStore store;
    test::AnalyticsRecorder analytics;
    LevelSettings database = test::Database(SmallDatabase);
};

// Every change reaches the store in one save, under the key the stored files use.
TEST_F(ProgressTest, EachChangeIsSavedOnceUnderItsKey)
{
    // One change and one key to look at afterwards. A change that writes several keys has a row
    // for each, and every row still demands a single save.
    struct Case
    {
        const char* name;
        std::function<void(Progress&)> change;
        const char* key;
        int stored;
    };
    // Each row starts with 100 coins: earning 250 gives 350, buying for 100 leaves 0 and a run of
    // 7 gives 107. Rating keys count stages from zero, so stage 2 is stored under 001 and a run on
    // the first stage under 000.
    const Case cases[] = {
        {"earn", [](Progress& p) { p.Earn(250); }, "Money", 350},
        {"buy", [](Progress& p) { p.BuyVehicle(1, 100); }, "Money", 0},
        {"buy chooses", [](Progress& p) { p.BuyVehicle(1, 100); }, "VehicleNo", 1},
        {"buy owns", [](Progress& p) { p.BuyVehicle(1, 100); }, "UnlockVehicle01", 1},
        {"unlock", [](Progress& p) { p.UnlockVehicle(1); }, "UnlockVehicle01", 1},
        {"choose", [](Progress& p) { p.ChooseVehicle(1); }, "VehicleNo", 1},
        {"reach", [](Progress& p) { p.ReachStage(3); }, "Level", 3},
        {"perfect", [](Progress& p) { p.RecordPerfectClear(2, 3); }, "PerfectRarity001", 3},
        {"sound", [](Progress& p) { p.SetSound(false, true); }, "UseBgm", 0},
        {"vibration", [](Progress& p) { p.SetVibration(false); }, "UseVibration", 0},
        {"review", [](Progress& p) { p.SetRequestReviewState(Progress::EnRequestReviewState::NoThanks); },
         "m_RequestReviewState", 2},
        {"loot box", [](Progress& p) { p.CountLootBoxWin(true, 4); }, "m_LootBoxValues2nd004", 1},
        {"run", [](Progress& p) { p.KeepRun({.coins = 7, .isClear = true, .perfectRarity = 2}); }, "Money",
         107},
        {"run clears", [](Progress& p) { p.KeepRun({.coins = 7, .isClear = true, .perfectRarity = 2}); },
         "Level", 2},
        {"run rates", [](Progress& p) { p.KeepRun({.coins = 7, .isClear = true, .perfectRarity = 2}); },
         "PerfectRarity000", 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new store for each row starts the save count at zero. The count of 1 checked below
        // therefore also shows that building a Progress saves nothing.
        test::MemoryPreferencesStore fresh;
        fresh.Preset("Money", 100);
        Progress progress(fresh, analytics, database);
        c.change(progress);
        EXPECT_EQ(fresh.SaveCount(), 1);
        // The fallback of -1 is not a value any row expects, so a key that was not written fails
        // the check.
        EXPECT_EQ(fresh.GetInt(c.key, -1), c.stored);
    }
}

TEST_F(ProgressTest, ARunThatFallsPaysItsCoinsAndReachesNothing)
{
    Progress progress(store, analytics, database);
    progress.KeepRun({.coins = 5});
    EXPECT_EQ(store.GetInt("Money", -1), 5);
    // The level is written even though nothing was reached: a key left out would give -1 here.
    EXPECT_EQ(store.GetInt("Level", -1), 1);
    EXPECT_TRUE(analytics.LevelCompletes().empty());
}

TEST_F(ProgressTest, AStageAlreadyReachedIsNeitherReportedNorSaved)
{
    store.Preset("Level", 3);
    Progress progress(store, analytics, database);
    progress.ReachStage(2);
    progress.ReachStage(3);
    EXPECT_EQ(store.SaveCount(), 0);
    progress.ReachStage(4);
    EXPECT_EQ(store.SaveCount(), 1);
    // Reaching stage 4 is reported as completing stage 3; the two calls before it add nothing to
    // the list.
    EXPECT_EQ(analytics.LevelCompletes(), std::vector<int>{3});
}

TEST_F(ProgressTest, APlayerPastTheLastStagePlaysTheLast)
{
    // The database has three courses, so level 4 means that the last one was cleared.
    store.Preset("Level", 4);
    Progress progress(store, analytics, database);
    EXPECT_EQ(progress.GetPlayLevel(), 3);
    progress.GoToNextStage();
    // After the last stage, play starts over at the first, while the stored level stays as it was.
    EXPECT_EQ(progress.GetPlayLevel(), 1);
    EXPECT_EQ(progress.GetSaveData().m_Level, 4) << "the clear of the last stage is kept";
}

} // namespace
} // namespace fr
