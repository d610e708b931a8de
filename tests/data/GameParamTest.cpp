/*
 * Checks how the game's shared state picks the stage and vehicle in play from saved values and a
 * level database, and what it records when a stage is cleared. A test presets the store, opens a
 * session and reads the state back through GameParam::Instance, which creates it on first use for
 * that engine. The saved level and the stage in play are separate: the first may run past the last
 * course, while the second stays within the courses.
 */
#include "game/data/GameParam.h"

#include "data/AnalyticsRecorder.h"
#include "data/MemoryPreferencesStore.h"
#include "data/TestContext.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>
#include <memory>
#include <utility>

namespace fr
{
namespace
{

// A small database: three courses and four vehicles priced 0, 100, 200, 300.
constexpr const char* SmallDatabase = R"({
  "vehicles": [
    {"id": 0, "price": 0, "speed": 30, "turningSpeed": 26, "handleSmoothness": 0.15, "turningRot": 3},
    {"id": 1, "price": 100, "speed": 30, "turningSpeed": 26, "handleSmoothness": 0.15, "turningRot": 3},
    {"id": 2, "price": 200, "speed": 30, "turningSpeed": 26, "handleSmoothness": 0.15, "turningRot": 3},
    {"id": 3, "price": 300, "speed": 30, "turningSpeed": 26, "handleSmoothness": 0.15, "turningRot": 3}
  ],
  "courses": [
    {"level": 1, "parts": ["ST", "Goal"]},
    {"level": 2, "parts": ["L45", "Goal"]},
    {"level": 3, "parts": ["R45", "Goal"]}
  ]
})";

// Each session is an engine of its own with its context on the test's store and analytics.
class GameParamTest : public ::testing::Test
{
protected:
    // Replaces the engine, so a GameParam reference from an earlier session must not be used
    // afterwards. The store and analytics are kept, and with them whatever earlier sessions saved.
    Engine& NewSession(LevelSettings database = test::Database(SmallDatabase))
    {
        m_engine = std::make_unique<Engine>();
        test::AddContext(*m_engine, {&store, &analytics, nullptr, nullptr, nullptr}, std::move(database));
        return *m_engine;
    }
    GameParam& Start(int storedLevel)
    {
        // Has to come before the session, because the state takes its starting stage from the
        // store when it is created.
        store.Preset("Level", storedLevel);
        return GameParam::Instance(NewSession());
    }
    GameParam& Start() { return GameParam::Instance(NewSession()); }

    test::MemoryPreferencesStore store;
    test::AnalyticsRecorder analytics;
    // Declared last so that it is destroyed first, while the store and analytics its context
    // points to still exist.
    std::unique_ptr<Engine> m_engine;
};

TEST_F(GameParamTest, StartLevelIsClampedAboveAndBelow)
{
    struct Case
    {
        int stored;
        int playLevel;
        int courseLevel; // the record GetCurrentCourseSetting() gives
    };
    // With three courses, a stored 9 starts at stage 3, and 0 or -4 at stage 1.
    for (const Case& c : {Case{1, 1, 1}, Case{3, 3, 3}, Case{9, 3, 3}, Case{0, 1, 1}, Case{-4, 1, 1}})
    {
        GameParam& game = Start(c.stored);
        EXPECT_EQ(game.GetPlayLevel(), c.playLevel) << "stored " << c.stored;
        ASSERT_NE(game.GetCurrentCourseSetting(), nullptr);
        EXPECT_EQ(game.GetCurrentCourseSetting()->level, c.courseLevel) << "stored " << c.stored;
        EXPECT_TRUE(game.IsPause());
    }
}

TEST_F(GameParamTest, FreshInstallStartsAtStageOne)
{
    GameParam& game = Start();
    EXPECT_EQ(game.GetPlayLevel(), 1);
    EXPECT_EQ(game.GetCurrentCourseSetting()->level, 1);
    GameParam::CreateInstance(*m_engine);
    EXPECT_EQ(&GameParam::Instance(*m_engine), &game) << "a second creation changes nothing";
}

TEST_F(GameParamTest, EachSessionHasItsOwnStateOverTheSameStore)
{
    GameParam& first = Start(2);
    first.SetIsPause(false);
    // Changes the stage in play but not the store, which still holds 2. That is the value the
    // second session must start from.
    first.SetPlayLevel(3);
    Engine other;
    test::AddContext(other, {&store, &analytics, nullptr, nullptr, nullptr}, test::Database(SmallDatabase));
    // Adding a context does not create the state; the Instance() call below does.
    EXPECT_FALSE(GameParam::HasInstance(other));
    GameParam& second = GameParam::Instance(other);
    EXPECT_NE(&second, &first);
    EXPECT_TRUE(second.IsPause());
    EXPECT_EQ(second.GetPlayLevel(), 2) << "from the store, not from the other session";
    EXPECT_EQ(&GameParam::Instance(*m_engine), &first);
}

TEST_F(GameParamTest, LevelUpRecordsNewStagesAndWrapsPastTheLast)
{
    GameParam& game = Start(3);
    game.GameLevelUp();
    EXPECT_EQ(game.GetPlayLevel(), 1);
    // The saved level counts on to 4 although there are only three courses, while the stage in
    // play wraps to 1. Analytics gets the stage that was cleared, not the one reached.
    EXPECT_EQ(game.GetProgress().GetSaveData().m_Level, 4);
    EXPECT_EQ(store.GetInt("Level", -1), 4) << "a newly reached stage is saved";
    EXPECT_EQ(analytics.LevelCompletes(), std::vector<int>{3});
}

TEST_F(GameParamTest, LevelUpOnAnEarlierStageMovesOnWithoutRecordingAnything)
{
    // The saved 7 is kept as it is, though play starts at stage 3. Clearing stage 2 reaches only
    // 3, which is below 7, so nothing is recorded.
    GameParam& game = Start(7);
    game.SetPlayLevel(2);
    game.GameLevelUp();
    EXPECT_EQ(game.GetPlayLevel(), 3);
    EXPECT_EQ(game.GetProgress().GetSaveData().m_Level, 7);
    EXPECT_TRUE(analytics.LevelCompletes().empty());
    EXPECT_TRUE(store.WrittenKeys().empty()) << "nothing new to save";
}

TEST_F(GameParamTest, TheStageInPlayStaysWithinTheCourses)
{
    GameParam& game = Start(3);
    // Choosing a stage clamps where clearing one wraps: 4 gives stage 3 here, whereas
    // GameLevelUp() on stage 3 gives 1.
    for (const auto& [chosen, played] :
         {std::pair{2, 2}, std::pair{3, 3}, std::pair{4, 3}, std::pair{0, 1}, std::pair{-5, 1}})
    {
        game.SetPlayLevel(chosen);
        EXPECT_EQ(game.GetPlayLevel(), played) << "chosen " << chosen;
        EXPECT_EQ(game.GetCurrentCourseSetting()->level, played) << "chosen " << chosen;
    }
}

TEST_F(GameParamTest, TheShippedThousandStagesWrapToTheFirstAfterTheLast)
{
    store.Preset("Level", 1000);
    // Database() without text gives the full set of courses in place of the small one.
    GameParam& game = GameParam::Instance(NewSession(test::Database()));
    ASSERT_EQ(game.GetLevelSettings().courses.size(), 1000u);
    EXPECT_EQ(game.GetPlayLevel(), 1000);
    EXPECT_EQ(game.GetCurrentCourseSetting()->level, 1000);
    game.GameLevelUp();
    EXPECT_EQ(game.GetPlayLevel(), 1);
    EXPECT_EQ(game.GetProgress().GetSaveData().m_Level, 1001) << "the clear of the last stage is kept";
    EXPECT_EQ(analytics.LevelCompletes(), std::vector<int>{1000});
    EXPECT_EQ(game.GetCurrentCourseSetting()->level, 1);
}

TEST_F(GameParamTest, VehicleRecordsFallBackToTheFirst)
{
    GameParam& game = Start();
    game.GetProgress().ChooseVehicle(2);
    EXPECT_EQ(game.GetCurrentVehicleSetting()->id, 2);
    // The small database has ids 0 to 3, so 30 and -1 both give the first record. Only the current
    // vehicle falls back like this; asking for an id that is missing gives null, as with 4 below.
    game.GetProgress().ChooseVehicle(30);
    EXPECT_EQ(game.GetCurrentVehicleSetting()->id, 0);
    game.GetProgress().ChooseVehicle(-1);
    EXPECT_EQ(game.GetCurrentVehicleSetting()->id, 0);
    EXPECT_EQ(game.GetVehicleSetting(4), nullptr);
    EXPECT_EQ(game.GetVehicleSetting(3)->price, 300);
}

TEST_F(GameParamTest, AnOwnedVehicleTheDatabaseLacksFallsBackToTheFirst)
{
    store.Preset("VehicleNo", 9);
    // The vehicle is marked as owned, so the missing record is the only reason to fall back. The
    // key has the number in two digits.
    store.Preset("UnlockVehicle09", 1);
    // Must exist before Start(), since the message is logged while the state is being created.
    LogCapture log;
    EXPECT_EQ(Start().GetProgress().GetSaveData().m_VehicleNo, 0);
    EXPECT_TRUE(log.Contains("The saved vehicle 9 is not in the level database"));
}

TEST_F(GameParamTest, BuyingIsPossibleOnlyForALockedVehicleWithinTheMoney)
{
    GameParam& game = Start();
    Progress& progress = game.GetProgress();
    // The cheapest locked vehicle costs 100, so 99 is one short and 100 is just enough. Vehicle 0
    // costs nothing and must count as owned already, or buying would be possible at 99.
    progress.Earn(99);
    EXPECT_FALSE(game.IsPossibleToBuyVehicle());
    progress.Earn(1);
    EXPECT_TRUE(game.IsPossibleToBuyVehicle());
    // With vehicle 1 owned, the cheapest one left costs 200, more than the 100 earned.
    progress.UnlockVehicle(1);
    EXPECT_FALSE(game.IsPossibleToBuyVehicle());
    progress.Earn(1000000);
    for (int id = 0; id < SaveData::c_VehicleMax; ++id)
    {
        progress.UnlockVehicle(id);
    }
    EXPECT_FALSE(game.IsPossibleToBuyVehicle()) << "everything owned";
}

// The loader refuses such a database at start-up; the lookups still hold up without records.
TEST_F(GameParamTest, AnEmptyDatabaseGivesNoRecords)
{
    // Even the fallback to the first record has nothing to return here, so callers of both lookups
    // must be ready for null.
    GameParam& game = GameParam::Instance(NewSession(LevelSettings{}));
    EXPECT_EQ(game.GetCurrentCourseSetting(), nullptr);
    EXPECT_EQ(game.GetCurrentVehicleSetting(), nullptr);
    EXPECT_FALSE(game.IsPossibleToBuyVehicle());
}

} // namespace
} // namespace fr
