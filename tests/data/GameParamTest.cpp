#include "game/data/GameParam.h"

#include "data/AnalyticsRecorder.h"
#include "data/MemoryPreferencesStore.h"
#include "engine/core/Log.h"
#include "game/data/GameServices.h"
#include "platform/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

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

class GameParamTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_path =
            UniqueTempPath("game-param-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                           "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".json");
        std::ofstream(m_path) << SmallDatabase;
        GameServices::Set({&store, &analytics, nullptr, nullptr, m_path.string()});
        GameParam::DestroyInstanceForTests();
    }
    void TearDown() override
    {
        GameParam::DestroyInstanceForTests();
        GameServices::Set({});
        std::filesystem::remove(m_path);
    }

    GameParam& Start(int storedLevel)
    {
        store.Preset("Level", storedLevel);
        return GameParam::Instance();
    }

    test::MemoryPreferencesStore store;
    test::AnalyticsRecorder analytics;
    std::filesystem::path m_path;
};

TEST_F(GameParamTest, StartLevelIsClampedAboveAndBelow)
{
    struct Case
    {
        int stored;
        int playLevel;
        int courseLevel; // the record GetCurrentCourseSetting() gives
    };
    for (const Case& c : {Case{1, 1, 1}, Case{3, 3, 3}, Case{9, 3, 3}, Case{0, 1, 1}, Case{-4, 1, 1}})
    {
        GameParam::DestroyInstanceForTests();
        GameParam& game = Start(c.stored);
        EXPECT_EQ(game.GetPlayLevel(), c.playLevel) << "stored " << c.stored;
        ASSERT_NE(game.GetCurrentCourseSetting(), nullptr);
        EXPECT_EQ(game.GetCurrentCourseSetting()->level, c.courseLevel) << "stored " << c.stored;
        EXPECT_TRUE(game.IsPause());
    }
}

TEST_F(GameParamTest, FreshInstallStartsAtStageOne)
{
    GameParam& game = GameParam::Instance();
    EXPECT_EQ(game.GetPlayLevel(), 1);
    EXPECT_EQ(game.GetCurrentCourseSetting()->level, 1);
    GameParam::CreateInstance();
    EXPECT_EQ(&GameParam::Instance(), &game) << "a second creation changes nothing";
}

TEST_F(GameParamTest, LevelUpRecordsNewStagesAndWrapsPastTheLast)
{
    GameParam& game = Start(3);
    game.GameLevelUp();
    EXPECT_EQ(game.GetPlayLevel(), 1);
    EXPECT_EQ(game.GetSaveData().m_Level, 4);
    EXPECT_EQ(analytics.LevelCompletes(), std::vector<int>{3});

    // Replaying an earlier stage moves on without recording anything.
    game.GetSaveData().m_Level = 7;
    game.SetPlayLevel(2);
    game.GameLevelUp();
    EXPECT_EQ(game.GetPlayLevel(), 3);
    EXPECT_EQ(game.GetSaveData().m_Level, 7);
    EXPECT_EQ(analytics.LevelCompletes(), std::vector<int>{3});
    EXPECT_TRUE(store.WrittenKeys().empty()) << "levelling up does not save";
}

TEST_F(GameParamTest, TheShippedThousandStagesWrapToTheFirstAfterTheLast)
{
    GameServices::Set({&store, &analytics, nullptr, nullptr, ""});
    GameParam& game = Start(1000);
    ASSERT_EQ(game.GetLevelSettings().courses.size(), 1000u);
    EXPECT_EQ(game.GetPlayLevel(), 1000);
    EXPECT_EQ(game.GetCurrentCourseSetting()->level, 1000);
    game.GameLevelUp();
    EXPECT_EQ(game.GetPlayLevel(), 1);
    EXPECT_EQ(game.GetSaveData().m_Level, 1001) << "the clear of the last stage is kept";
    EXPECT_EQ(analytics.LevelCompletes(), std::vector<int>{1000});
    EXPECT_EQ(game.GetCurrentCourseSetting()->level, 1);
}

TEST_F(GameParamTest, VehicleRecordsFallBackToTheFirst)
{
    GameParam& game = GameParam::Instance();
    game.GetSaveData().m_VehicleNo = 2;
    EXPECT_EQ(game.GetCurrentVehicleSetting()->id, 2);
    game.GetSaveData().m_VehicleNo = 30;
    EXPECT_EQ(game.GetCurrentVehicleSetting()->id, 0);
    game.GetSaveData().m_VehicleNo = -1;
    EXPECT_EQ(game.GetCurrentVehicleSetting()->id, 0);
    EXPECT_EQ(game.GetVehicleSetting(4), nullptr);
    EXPECT_EQ(game.GetVehicleSetting(3)->price, 300);
}

TEST_F(GameParamTest, AnOwnedVehicleTheDatabaseLacksFallsBackToTheFirst)
{
    store.Preset("VehicleNo", 9);
    store.Preset("UnlockVehicle09", 1);
    LogCapture log;
    EXPECT_EQ(GameParam::Instance().GetSaveData().m_VehicleNo, 0);
    EXPECT_TRUE(log.Contains("The saved vehicle 9 is not in the level database"));
}

TEST_F(GameParamTest, BuyingIsPossibleOnlyForALockedVehicleWithinTheMoney)
{
    GameParam& game = GameParam::Instance();
    SaveData& save = game.GetSaveData();
    save.m_Money = 99;
    EXPECT_FALSE(game.IsPossibleToBuyVehicle());
    save.m_Money = 100;
    EXPECT_TRUE(game.IsPossibleToBuyVehicle());
    save.m_isUnlockVehicle[1] = true;
    EXPECT_FALSE(game.IsPossibleToBuyVehicle());
    save.m_Money = 1000000;
    save.m_isUnlockVehicle.fill(true);
    EXPECT_FALSE(game.IsPossibleToBuyVehicle()) << "everything owned";
}

TEST_F(GameParamTest, ABrokenDatabaseIsReportedNotCrashed)
{
    std::ofstream(m_path) << "{ not json";
    GameParam& game = GameParam::Instance();
    EXPECT_NE(game.GetLevelSettingsError(), "");
    EXPECT_EQ(game.GetCurrentCourseSetting(), nullptr);
    EXPECT_EQ(game.GetCurrentVehicleSetting(), nullptr);
    EXPECT_FALSE(game.IsPossibleToBuyVehicle());
}

} // namespace
} // namespace fr
