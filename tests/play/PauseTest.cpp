#include "app/StateDump.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "game/audio/AudioManager.h"
#include "game/data/GameParam.h"
#include "game/play/GameSceneCtrl.h"
#include "game/play/PauseMenuCtrl.h"
#include "game/vehicle/PlayerCtrl.h"
#include "play/GameRun.h"

#include <gtest/gtest.h>

namespace fr::test
{
namespace
{

// 10 / 0.02 = 500 frames.
constexpr int c_TenSeconds = static_cast<int>(10.0f / GameRun::c_Delta);

// Title first, then the start line, then GO: each button exists for the player only once the
// screen before it has been left, hence the frames between the clicks.
void StartRun(GameRun& run)
{
    run.Frames(5);
    ASSERT_TRUE(run.Click("StartButton"));
    run.Frames(2);
    ASSERT_TRUE(run.Click("GameStartButton"));
    ASSERT_TRUE(run.Player().IsStart());
}

// The result is not checked, so the loaded scene must hold a PauseMenuCtrl.
PauseMenuCtrl& Pause(GameRun& run)
{
    return *run.GetEngine().GetScenes().FindObjectOfType<PauseMenuCtrl>(true);
}

void PressBack(GameRun& run)
{
    run.Session().GetInput().FeedKey(Input::EnKey::Back);
    run.Frames();
}

// What a pause must leave alone.
struct RunState
{
    float raceTime;
    Vec3 position;
    int score;
    int money;
    double gameTime;

    static RunState Of(GameRun& run)
    {
        return {run.Player().GetRaceTime(), run.Player().GetNode().GetPosition(), run.Player().GetScore(),
                run.Game().GetProgress().GetSaveData().m_Money, run.GetEngine().GetTime().GameTime()};
    }
    bool operator==(const RunState&) const = default;
};

// Drives stage 1 to its end; pauses for ten seconds with Back after pauseAt frames of driving
// when that is not negative. The state at the end of the run.
RunState DriveStageOne(int pauseAt)
{
    GameRun run;
    StartRun(run);
    fr::CourseDriver driver = run.Bot();
    int frame = 0;
    const bool isEnded = run.RunUntil(
        [&]
        {
            driver.Drive();
            // The count starts at 0 and only rises, so -1 never matches and the run goes straight
            // through. With 150 the pause comes after 150 driven frames, three seconds into the
            // run.
            if (frame++ == pauseAt)
            {
                // Back pauses at the end of a frame of driving; the resume frame passes no game
                // time.
                run.Session().GetInput().FeedKey(Input::EnKey::Back);
                run.Frames();
                EXPECT_TRUE(Pause(run).IsPause());
                run.Frames(c_TenSeconds);
                run.Session().GetInput().FeedKey(Input::EnKey::Back);
                run.Frames();
                EXPECT_FALSE(Pause(run).IsPause());
                // The bot has to steer before each frame of driving, and the frames run here came
                // after its last call. This call prepares the frame that RunUntil runs next.
                driver.Drive();
            }
            return run.Player().IsGoal() || run.Player().IsGameOver();
        },
        120.0);
    EXPECT_TRUE(isEnded);
    EXPECT_TRUE(run.Player().IsGoal());
    RunState state = RunState::Of(run);
    state.gameTime = 0.0; // the paused run's frames took longer, not its game
    return state;
}

TEST(Pause, BackPausesARunThatThenHoldsStillUntilResumed)
{
    GameRun run;
    StartRun(run);
    fr::CourseDriver driver = run.Bot();
    // Driving until three coins are collected gives the pause a score, a race time and a position
    // that are all away from their starting values.
    run.RunUntil(
        [&]
        {
            driver.Drive();
            return run.Player().GetScore() >= 3;
        },
        30.0);
    ASSERT_GE(run.Player().GetScore(), 3);
    AudioManager& audio = *run.Game().GetAudioManager();
    const float volume = audio.GetBgmVolume();
    ASSERT_TRUE(run.Find("PauseButton")->IsActiveInHierarchy());

    const auto loopsPlaying = [&]
    {
        int count = 0;
        for (const AudioSource* source : run.Find("Player")->GetComponentsInChildren<AudioSource>())
        {
            count += source->IsLoop() && source->IsPlaying() ? 1 : 0;
        }
        return count;
    };
    // Full lock: the tyres squeal as the pause comes.
    Input& input = run.Session().GetInput();
    // Moves the finger from where the bot left it, as steering follows the finger's movement. The
    // bot is not called again, so the car stays on this lock.
    input.FeedPointerMove(input.GetPointerPosition() + Vec2(200.0f, 0.0f));
    ASSERT_TRUE(run.RunUntil([&] { return loopsPlaying() > 0; }, 2.0));
    // Kept so that the resume can be checked to bring back the same number of loops.
    const int loops = loopsPlaying();
    PressBack(run);
    const RunState paused = RunState::Of(run);
    EXPECT_EQ(loopsPlaying(), 0) << "the tyres fall silent";
    EXPECT_TRUE(Pause(run).IsPause());
    EXPECT_TRUE(run.Find("PauseMenu")->IsActiveInHierarchy());
    EXPECT_FALSE(run.Find("PauseButton")->IsActiveInHierarchy());
    EXPECT_FLOAT_EQ(audio.GetBgmVolume(), volume * PauseMenuCtrl::c_BgmVolumeRate);
    EXPECT_NE(StateDump::ToJson(run.GetEngine()).find("\"paused\": true"), std::string::npos);
    // A finger beside the pause menu does not steer a paused car.
    run.Session().GetInput().FeedPointerDown({20.0f, 100.0f});
    // The finger stays down for 250 frames and the car is watched for another 250 after it lifts,
    // so neither the press nor the release may move it.
    run.Frames(c_TenSeconds / 2);
    run.Session().GetInput().FeedPointerUp({20.0f, 100.0f});
    run.Frames(c_TenSeconds / 2);
    EXPECT_EQ(RunState::Of(run), paused);

    // Back on the pause menu resumes.
    PressBack(run);
    EXPECT_FALSE(Pause(run).IsPause());
    EXPECT_FALSE(run.Find("PauseMenu")->IsActiveInHierarchy());
    EXPECT_FLOAT_EQ(audio.GetBgmVolume(), volume);
    EXPECT_EQ(loopsPlaying(), loops);
    run.Frames(10);
    EXPECT_GT(run.Player().GetRaceTime(), paused.raceTime);
    EXPECT_NE(run.Player().GetNode().GetPosition(), paused.position);
}

// Exact equality is wanted here, not closeness: both runs take the same fixed steps and the same
// bot, so a single game step gained or lost by the pause would show.
TEST(Pause, AResumedRunEndsAsTheSameRunWithoutThePause)
{
    const RunState straight = DriveStageOne(-1);
    const RunState paused = DriveStageOne(150);
    EXPECT_EQ(paused.raceTime, straight.raceTime);
    EXPECT_EQ(paused.score, straight.score);
    EXPECT_EQ(paused.position, straight.position);
}

// The same event is fed on the title and on the start line. It pauses just the second, which shows
// that a run counts from the start button on and not from GO.
TEST(Pause, ALostFocusPausesOnlyARun)
{
    GameRun run;
    run.Frames(5);
    run.Session().GetInput().FeedFocusLost();
    run.Frames();
    EXPECT_FALSE(Pause(run).IsPause()) << "the title has nothing to pause";
    ASSERT_TRUE(run.Click("StartButton"));
    run.Frames(2);
    run.Session().GetInput().FeedFocusLost();
    run.Frames();
    EXPECT_TRUE(Pause(run).IsPause()) << "waiting for GO is part of the run";
    ASSERT_TRUE(run.Click("ResumeButton"));
    EXPECT_FALSE(Pause(run).IsPause());
}

TEST(Pause, RetryAndTitleLeaveThePausedRun)
{
    GameRun run;
    StartRun(run);
    run.Frames(100);
    ASSERT_TRUE(run.Click("PauseButton"));
    ASSERT_TRUE(run.Click("RetryButton"));
    run.Frames();
    EXPECT_FALSE(Pause(run).IsPause());
    EXPECT_FALSE(run.Player().IsStart()) << "back on the start line, waiting for GO";
    EXPECT_TRUE(run.Find("GameStartButton")->IsActiveInHierarchy());
    // A time scale left over from the pause would carry into the next run, so it is checked after
    // both Retry and Title.
    EXPECT_EQ(run.GetEngine().GetTime().TimeScale(), 1.0f);

    ASSERT_TRUE(run.Click("GameStartButton"));
    run.Frames(50);
    ASSERT_TRUE(run.Click("PauseButton"));
    ASSERT_TRUE(run.Click("TitleButton"));
    run.Frames(2);
    EXPECT_EQ(StateDump::CurrentScreen(run.GetEngine()), "title");
    EXPECT_FALSE(Pause(run).IsPause());
    EXPECT_FALSE(run.Find("PauseButton")->IsActiveInHierarchy());
    EXPECT_EQ(run.GetEngine().GetTime().TimeScale(), 1.0f);
    // Leaving for the title also clears the run that was under way.
    EXPECT_EQ(run.Player().GetRaceTime(), 0.0f);
}

} // namespace
} // namespace fr::test
