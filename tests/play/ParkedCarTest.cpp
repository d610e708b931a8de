#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "game/data/GameParam.h"
#include "game/play/PauseMenuCtrl.h"
#include "game/vehicle/PlayerCtrl.h"
#include "play/GameRun.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace fr::test
{
namespace
{

constexpr int c_Seconds = static_cast<int>(1.0f / GameRun::c_Delta);

// Nothing of a run happened: the car stands where it was, with no coin, no failure, no result and
// no best run kept.
void ExpectParked(GameRun& run, Vec3 where, int score, const char* moment)
{
    SCOPED_TRACE(moment);
    const PlayerCtrl& player = run.Player();
    EXPECT_LT(Length(player.GetNode().GetPosition() - where), 0.01f);
    EXPECT_EQ(player.GetScore(), score);
    EXPECT_FALSE(player.IsGameOver());
    EXPECT_FALSE(player.IsGoal());
    EXPECT_EQ(run.ResultLoads(), 0);
    EXPECT_FALSE(std::filesystem::exists(run.DataFolder() / "replays" / "stage-0001-best.replay"));
}

// Every car, left alone on the title for a minute, on the GO screen for half a minute, and paused
// in a run for half a minute: it never moves an inch by itself.
TEST(ParkedCarTest, EveryCarStaysWhereItIsOnTheTitleBeforeGoAndWhilePaused)
{
    for (int car = 0; car < SaveData::c_VehicleMax; ++car)
    {
        SCOPED_TRACE("car " + std::to_string(car));
        GameRun run;
        run.Frames(5);
        Progress& progress = run.Game().GetProgress();
        progress.UnlockVehicle(car);
        progress.ChooseVehicle(car);
        run.Frames(2);
        ASSERT_EQ(run.Player().GetVehicleNo(), car);
        const Vec3 start = run.Player().GetNode().GetPosition();

        run.Frames(60 * c_Seconds);
        ExpectParked(run, start, 0, "on the title");

        ASSERT_TRUE(run.Click("StartButton"));
        run.Frames(30 * c_Seconds);
        ExpectParked(run, start, 0, "on the GO screen");

        ASSERT_TRUE(run.Click("GameStartButton"));
        run.Frames(2 * c_Seconds);
        ASSERT_GT(Length(run.Player().GetNode().GetPosition() - start), 10.0f) << "driving";
        run.Session().GetInput().FeedKey(Input::EnKey::Back);
        run.Frames();
        ASSERT_TRUE(run.GetEngine().GetScenes().FindObjectOfType<PauseMenuCtrl>(true)->IsPause());
        const Vec3 paused = run.Player().GetNode().GetPosition();
        const int score = run.Player().GetScore();
        run.Frames(30 * c_Seconds);
        ExpectParked(run, paused, score, "paused in a run");
    }
}

} // namespace
} // namespace fr::test
