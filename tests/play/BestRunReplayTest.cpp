/*
 * Plays whole races headlessly to show that a recorded run can be repeated exactly. A bot drives a
 * stage, the result screen keeps the run in a folder, and the kept file is turned into an input
 * script that a new game plays back. The folder is what links one game to the next, so each test
 * holds one temporary folder across several games. The ghost of the kept run drives along, must
 * leave the player's run unchanged, and has a switch that outlasts the game.
 */
#include "app/InputScriptPlayer.h"
#include "app/ReplayScript.h"
#include "engine/input/Input.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "game/data/GameParam.h"
#include "game/replay/BestRuns.h"
#include "game/replay/ReplayFile.h"
#include "game/vehicle/GhostCtrl.h"
#include "game/vehicle/PlayerCtrl.h"
#include "game/vehicle/RunRecorder.h"
#include "platform/FileReplayStore.h"
#include "platform/TempFolder.h"
#include "play/GameRun.h"

#include <gtest/gtest.h>

namespace fr::test
{
namespace
{

// Dereferences both lookups, so the stage must already hold a Player with a recorder.
RunRecorder& Recorder(GameRun& run)
{
    return *run.Find("Player")->GetComponent<RunRecorder>();
}

// START and GO as the replay script clicks them.
void Opening(GameRun& run)
{
    char text[96];
    std::snprintf(text, sizeof text, "%.2f click StartButton\n%.2f click GameStartButton\n",
                  ReplayScript::c_StartClickTime, ReplayScript::c_GoClickTime);
    Result<InputScript> parsed = InputScript::Parse(text);
    ASSERT_TRUE(parsed) << parsed.GetError();
    InputScriptPlayer opening(std::move(*parsed));
    // Due clicks are fed before the frame that is to see them. The extra 0.1 s carries the loop
    // past the GO click. A failed parse above leaves this function but not its caller.
    while (run.GetEngine().GetTime().GameTime() < ReplayScript::GoTime(GameRun::c_Delta) + 0.1)
    {
        opening.RunDue(run.Session());
        run.Frames();
    }
}

// The course bot drives the stage, with sub-pixel fingers, until the result screen has kept the run.
RunRecord DriveByBot(GameRun& run)
{
    Opening(run);
    CourseDriver bot = run.Bot();
    RunRecorder& recorder = Recorder(run);
    // The run ends once the recorder has an outcome, or after 120 s at the latest. In the second
    // case an unfinished record comes back, so callers check isGoal.
    run.RunUntil(
        [&]
        {
            bot.Drive();
            return recorder.GetOutcome().has_value();
        },
        120.0);
    return recorder.GetRun();
}

struct Replayed
{
    RunRecord run;
    bool isNewBest = false;
    bool hasGhostDriven = false;
};

Replayed PlayScript(GameRun& run, const std::string& script)
{
    Result<InputScript> parsed = InputScript::Parse(script);
    // ASSERT_TRUE cannot be used in a function that returns a value. A bad script is therefore
    // reported here and replaced by an empty one, so that the failed result is never dereferenced.
    EXPECT_TRUE(parsed) << parsed.GetError();
    InputScriptPlayer player(parsed ? std::move(*parsed) : InputScript{});
    RunRecorder& recorder = Recorder(run);
    const GhostCtrl& ghost = *run.Find(GhostCtrl::c_ObjectName)->GetComponent<GhostCtrl>();
    Replayed replayed;
    run.RunUntil(
        [&]
        {
            player.RunDue(run.Session());
            // Latched, because the ghost may no longer be driving when the outcome arrives.
            replayed.hasGhostDriven = replayed.hasGhostDriven || ghost.IsDriving();
            return recorder.GetOutcome().has_value();
        },
        120.0);
    replayed.run = recorder.GetRun();
    replayed.isNewBest = recorder.GetOutcome() && recorder.GetOutcome()->isNewBest;
    return replayed;
}

// Gives no value both when the file is missing and when its bytes cannot be read as a run.
std::optional<RunRecord> ReadBest(const std::filesystem::path& folder, int stage)
{
    const std::optional<std::string> bytes =
        FileReplayStore(folder).Read(BestRuns::FileName(stage, BestRuns::EnSlot::Clear));
    if (!bytes)
    {
        return std::nullopt;
    }
    Result<RunRecord> run = ReplayFile::Read(*bytes);
    return run ? std::optional<RunRecord>(std::move(*run)) : std::nullopt;
}

GameRun::Options OnStage(int stage, const std::filesystem::path& folder)
{
    GameRun::Options options;
    options.stage = stage;
    options.dataFolder = folder;
    // The result screen keeps the finished run.
    options.isRealResult = true;
    return options;
}

// One stage of each track family: plain, "M_" and "H_".
class BestRunReplayTest : public ::testing::TestWithParam<int>
{
};

TEST_P(BestRunReplayTest, TheKeptRunReplaysBitForBitAfterARestart)
{
    const int stage = GetParam();
    TempFolder folder;
    // Declared outside the block because the first game has to be destroyed before its file is
    // read and the second game starts; the comparison still needs the driven run.
    RunRecord driven;
    {
        GameRun run(OnStage(stage, folder.Path()));
        driven = DriveByBot(run);
        ASSERT_TRUE(driven.isGoal);
        ASSERT_TRUE(Recorder(run).GetOutcome());
        EXPECT_TRUE(Recorder(run).GetOutcome()->isNewBest);
        EXPECT_NEAR(driven.startTime, ReplayScript::GoTime(GameRun::c_Delta), 1e-6);
    }
    const std::optional<RunRecord> kept = ReadBest(folder.Path(), stage);
    ASSERT_TRUE(kept);
    // Whole records are compared, so the file format may not round or drop anything.
    EXPECT_EQ(*kept, driven);

    // A new game on the same folder plays the file as an input script, with the ghost out.
    GameRun again(OnStage(stage, folder.Path()));
    const Result<std::string> script = ReplayScript::FromRun(*kept);
    ASSERT_TRUE(script) << script.GetError();
    const Replayed replayed = PlayScript(again, *script);
    EXPECT_TRUE(replayed.hasGhostDriven);
    // Times, positions and poses are compared without a tolerance. The smallest difference in
    // simulation or input timing would fail here.
    EXPECT_EQ(replayed.run.raceTime, driven.raceTime);
    EXPECT_EQ(replayed.run.coins, driven.coins);
    EXPECT_EQ(replayed.run.finalPosition, driven.finalPosition);
    EXPECT_EQ(replayed.run.fingers, driven.fingers);
    EXPECT_EQ(replayed.run.poses, driven.poses);
    // As fast is not faster: the kept run stays.
    EXPECT_FALSE(replayed.isNewBest);
}

INSTANTIATE_TEST_SUITE_P(TrackFamilies, BestRunReplayTest, ::testing::Values(1, 12, 19));

// The first game supplies both the script and the kept run that the ghost drives. The same script
// is then played twice, with the ghost on and off. Equal records show that the ghost does not
// touch the player's physics, coins or timing.
TEST(GhostTest, TheGhostNeverChangesThePlayersRun)
{
    TempFolder folder;
    std::string script;
    {
        GameRun run(OnStage(8, folder.Path()));
        const Result<std::string> made = ReplayScript::FromRun(DriveByBot(run));
        ASSERT_TRUE(made) << made.GetError();
        script = *made;
    }
    Replayed withGhost;
    {
        GameRun run(OnStage(8, folder.Path()));
        withGhost = PlayScript(run, script);
    }
    Replayed withoutGhost;
    {
        GameRun run(OnStage(8, folder.Path()));
        // Switched off before the first frame runs, so the ghost has no chance to set out.
        run.Game().GetBestRuns().SetIsGhostOn(false);
        withoutGhost = PlayScript(run, script);
    }
    EXPECT_TRUE(withGhost.hasGhostDriven);
    EXPECT_FALSE(withoutGhost.hasGhostDriven);
    EXPECT_TRUE(withGhost.run.isGoal);
    EXPECT_EQ(withGhost.run, withoutGhost.run);
}

TEST(GhostTest, TheTitleSwitchIsKeptBesideTheReplaysForTheNextGame)
{
    TempFolder folder;
    const std::filesystem::path setting =
        folder.Path() / FileReplayStore::FolderName / BestRuns::c_GhostFileName;
    {
        GameRun run(OnStage(1, folder.Path()));
        // The click is tried again until it lands, for at most 2 s, as the button may not be ready
        // at once. RunUntil stops at the first success, which matters because a second click would
        // switch the ghost back.
        ASSERT_TRUE(run.RunUntil([&] { return run.Click("GhostButton"); }, 2.0));
        EXPECT_FALSE(run.Game().GetBestRuns().IsGhostOn());
        ASSERT_TRUE(std::filesystem::exists(setting));
    }
    {
        GameRun run(OnStage(1, folder.Path()));
        EXPECT_FALSE(run.Game().GetBestRuns().IsGhostOn());
        ASSERT_TRUE(run.RunUntil([&] { return run.Click("GhostButton"); }, 2.0));
    }
    // The setting has to travel both ways: off from the first game to the second, and on from the
    // second to this one.
    GameRun run(OnStage(1, folder.Path()));
    EXPECT_TRUE(run.Game().GetBestRuns().IsGhostOn());
}

// Pictures of a run beside its stage's ghost: screenshots/play-ghost-<language>.png.
TEST(GhostTest, DrivesSeeThroughBesideTheCar)
{
    TempFolder folder;
    {
        // This game leaves the kept run without which there would be no ghost to photograph.
        GameRun run(OnStage(1, folder.Path()));
        ASSERT_TRUE(DriveByBot(run).isGoal);
    }
    for (const char* language : {"en", "ja"})
    {
        GameRun::Options options = OnStage(1, folder.Path());
        options.isDrawing = true;
        options.language = language;
        GameRun run(options);
        if (run.Session().GetRenderer() == nullptr || !run.Session().GetRenderer()->IsDrawing())
        {
            GTEST_SKIP() << "no GL context: no pictures";
        }
        Opening(run);
        // A driver who swerves left once off the launch, then drives the line: the two part.
        Input& input = run.Session().GetInput();
        // Waits out the launch delay, then holds a drag of 90 to the left for half a second of
        // race time. The ghost comes from a run by the same bot, so without this the two cars
        // could overlap in the picture.
        run.RunUntil([&] { return run.Player().GetRaceTime() > PlayerCtrl::c_LaunchDelay; }, 5.0);
        input.FeedPointerDown(GameRun::c_Press);
        input.FeedPointerMove(GameRun::c_Press - Vec2(90.0f, 0.0f));
        run.RunUntil([&] { return run.Player().GetRaceTime() > PlayerCtrl::c_LaunchDelay + 0.5f; }, 5.0);
        input.FeedPointerUp(GameRun::c_Press - Vec2(90.0f, 0.0f));
        CourseDriver bot = run.Bot();
        run.RunUntil(
            [&]
            {
                bot.Drive();
                return run.Player().GetRaceTime() > 4.0f;
            },
            10.0);
        const GhostCtrl& ghost = *run.Find(GhostCtrl::c_ObjectName)->GetComponent<GhostCtrl>();
        ASSERT_TRUE(ghost.IsDriving());
        // Makes sure that the cars have really parted before the picture is taken.
        EXPECT_GT(Length(ghost.GetBody()->GetNode().GetPosition() - run.Player().GetNode().GetPosition()),
                  1.0f);
        Image image;
        ASSERT_TRUE(run.Session().Capture(image));
        // Written under the working directory rather than the temporary folder, so the pictures
        // remain after the test.
        const std::filesystem::path shots = std::filesystem::current_path() / "screenshots";
        std::filesystem::create_directories(shots);
        EXPECT_TRUE(image.SavePng((shots / (std::string("play-ghost-") + language + ".png")).string()));
    }
}

} // namespace
} // namespace fr::test
