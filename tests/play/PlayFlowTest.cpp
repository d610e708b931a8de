/*
 * Plays the game from the title to a finished run and on to the next or the same stage, checking
 * what is shown, which camera looks on and how often the result loads. Each test builds its own
 * GameRun, runs five frames until the title is up, then presses buttons by name and advances in
 * counted frames. The checks rely on those counts, so a changed delay between a press and its
 * effect shows up here. After a run ends, the tests make the calls of the result screen
 * themselves: unload its scene, then change the stage or restart.
 */
#include "app/App.h"
#include "app/InputScript.h"
#include "app/InputScriptPlayer.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/course/CourseGenerator.h"
#include "game/data/GameParam.h"
#include "game/menus/TitleSceneCtrl.h"
#include "game/menus/TitleSubMenu.h"
#include "game/play/GameSceneCtrl.h"
#include "game/vehicle/PlayerCtrl.h"
#include "play/GameRun.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace fr::test
{
namespace
{

// Hidden until a run is started from the title, then shown together. Once the car is launched only
// StageName stays, so the launch test names the other three itself.
constexpr const char* c_InPlayObjects[] = {"StageName", "TapToStart", "HandleBarGuide", "GameStartButton"};

// Looks at the whole hierarchy, so an object under a hidden parent counts as hidden. The object
// must exist, as the result of Find is used unchecked.
bool IsShown(GameRun& run, const char* name)
{
    return run.Find(name)->IsActiveInHierarchy();
}

// Returns the component itself rather than a copy, so its address can be compared with the brain's
// live camera. The named object must exist and carry a VirtualCamera.
VirtualCamera& Camera(GameRun& run, const char* name)
{
    return *run.Find(name)->GetComponent<VirtualCamera>();
}

// From the title to a launched car.
void StartRun(GameRun& run)
{
    // The title must already be up, so callers run five frames first. The helper returns void
    // because an ASSERT macro leaves the function it stands in with a plain return.
    ASSERT_TRUE(run.Click("StartButton"));
    // GameStartButton is one of the prompts and can be pressed only after these frames.
    run.Frames(2);
    ASSERT_TRUE(run.Click("GameStartButton"));
    ASSERT_TRUE(run.Player().IsStart());
}

TEST(PlayFlow, TitleShowsInTheFifthFrameWithThePromptsHiddenBefore)
{
    GameRun run;
    for (int frame = 1; frame <= 4; ++frame)
    {
        run.Frames();
        // Ties the loop's count to the game's own, so that "hidden in frame 4" really speaks of
        // the game's fourth frame.
        ASSERT_EQ(run.MainGameFrame(), frame);
        EXPECT_FALSE(IsShown(run, "Title")) << "frame " << frame;
        for (const char* name : c_InPlayObjects)
        {
            EXPECT_FALSE(IsShown(run, name)) << name << " in frame " << frame;
        }
    }
    run.Frames();
    EXPECT_TRUE(IsShown(run, "Title"));
    EXPECT_TRUE(IsShown(run, "TitleScreen"));
    // The boot is complete here, yet the game stays paused until StartButton is pressed.
    EXPECT_TRUE(run.Game().IsPause());
    EXPECT_EQ(run.SceneCtrl().GetBootStep(), GameSceneCtrl::EnBootStep::End);
    EXPECT_GT(run.Player().GetScoreMax(), 0);
}

TEST(PlayFlow, StartShowsThePromptsAndTheStartButtonLaunchesTheCar)
{
    GameRun run;
    run.Frames(5);
    ASSERT_TRUE(run.Click("StartButton"));
    // One physics step ends the pause, the next one shows the prompts.
    run.Frames(2);
    EXPECT_FALSE(run.Game().IsPause());
    EXPECT_FALSE(IsShown(run, "Title"));
    for (const char* name : c_InPlayObjects)
    {
        EXPECT_TRUE(IsShown(run, name)) << name;
    }
    ASSERT_TRUE(run.Click("GameStartButton"));
    run.Frames(1);
    EXPECT_TRUE(run.Player().IsStart());
    EXPECT_TRUE(IsShown(run, "StageName"));
    for (const char* name : {"TapToStart", "HandleBarGuide", "GameStartButton"})
    {
        EXPECT_FALSE(IsShown(run, name)) << name;
    }
}

TEST(PlayFlow, DrivingTheCourseReachesTheGoalOnceAndLaysTheResultOverIt)
{
    GameRun run;
    run.Frames(5);
    StartRun(run);
    fr::CourseDriver driver = run.Bot();
    // The condition also steers, since each check calls Drive first. It stops on a failure too, so
    // a car off the road is reported by the goal check below and not as a run out of time.
    const bool isEnded = run.RunUntil(
        [&]
        {
            driver.Drive();
            return run.Player().IsGoal() || run.Player().IsGameOver();
        },
        90.0);
    ASSERT_TRUE(isEnded);
    ASSERT_TRUE(run.Player().IsGoal()) << "the car left the road";
    EXPECT_GT(run.Player().GetScore(), 0);
    run.Frames(2);
    EXPECT_TRUE(run.SceneCtrl().IsGoal());
    EXPECT_FALSE(run.SceneCtrl().IsGameOver());
    EXPECT_EQ(Camera(run, "VCam Success").GetPriority(), GameSceneCtrl::c_RaisedPriority);
    // The raised priority is only a request; this shows that the brain has really picked the goal
    // camera.
    EXPECT_EQ(run.GetEngine().GetModule<CameraBrain>()->GetLiveCamera(), &Camera(run, "VCam Success"));
    EXPECT_EQ(run.ResultLoads(), 1);
    // The car spins to a halt under the goal camera; nothing loads again.
    run.Frames(150);
    // Handling the same goal again in a later frame would raise the count to 2.
    EXPECT_EQ(run.ResultLoads(), 1);
    EXPECT_FALSE(IsShown(run, "StageName"));
    // The coins and time stay up with their last values; the combo layer goes.
    EXPECT_TRUE(IsShown(run, "InGame"));
    EXPECT_FALSE(IsShown(run, "InPlay"));

    // Next, as the result screen does it: the new course's first frame already looks from the
    // follow position behind the car at its start, not from the goal of the last one.
    run.Game().GameLevelUp();
    // The result lies over the game scene as a scene of its own, so it is taken away before the
    // course changes.
    run.GetEngine().GetScenes().UnloadScene(GameSceneCtrl::c_ResultSceneName);
    run.SceneCtrl().ChangeStage();
    // No frame runs after the step reaches End, so the camera checks below see the change just as
    // it finishes, before later frames could hide a jump.
    ASSERT_TRUE(run.RunUntil(
        [&] { return run.SceneCtrl().GetChangeStageStep() == GameSceneCtrl::EnChangeStageStep::End; }, 1.0));
    const CameraBrain& brain = *run.GetEngine().GetModule<CameraBrain>();
    VirtualCamera& follow = Camera(run, "VCam Follow Player");
    EXPECT_EQ(brain.GetLiveCamera(), &follow);
    // During a blend the output would lie somewhere between the goal camera and the follow camera.
    EXPECT_FALSE(brain.IsBlending());
    // The offset is in the car's own space. TransformPoint turns it with the car, so the check
    // holds whichever way the start faces.
    const Vec3 behind = run.Player().GetNode().TransformPoint(follow.GetBody()->followOffset);
    EXPECT_LT(Length(brain.GetOutput().position - behind), 0.05f);
}

TEST(PlayFlow, DrivingOffTheRoadFailsOnceAndRetryRestoresTheRun)
{
    // The first stage of the open road: no walls keep a car that steers wildly on it.
    GameRun::Options options;
    options.stage = 17;
    GameRun run(options);
    run.Frames(5);
    StartRun(run);
    Input& input = run.Session().GetInput();
    input.FeedPointerDown(GameRun::c_Press);
    // The finger stays down, 135 to the side of the press, so the steering holds until the car is
    // off the road.
    input.FeedPointerMove({GameRun::c_Press.x + 135.0f, GameRun::c_Press.y});
    ASSERT_TRUE(run.RunUntil([&] { return run.Player().IsGameOver(); }, 60.0));
    run.Frames(2);
    EXPECT_FALSE(run.Find("HandleBar")->IsActiveSelf()) << "hidden with the finger still down";
    input.FeedPointerUp({GameRun::c_Press.x + 135.0f, GameRun::c_Press.y});
    VirtualCamera& failed = Camera(run, "VCam Failed");
    EXPECT_TRUE(run.SceneCtrl().IsGameOver());
    EXPECT_EQ(failed.GetPriority(), GameSceneCtrl::c_RaisedPriority);
    // With neither target the camera has nothing to move after, which is why its place can be
    // compared exactly 100 frames later.
    EXPECT_EQ(failed.GetFollow(), nullptr);
    EXPECT_EQ(failed.GetLookAt(), nullptr);
    const Vec3 cameraPlace = failed.GetObject().GetNode().GetPosition();
    run.Frames(100);
    EXPECT_EQ(run.ResultLoads(), 1);
    EXPECT_EQ(failed.GetObject().GetNode().GetPosition(), cameraPlace);

    // Retry, as the result screen does it.
    run.GetEngine().GetScenes().UnloadScene(GameSceneCtrl::c_ResultSceneName);
    run.SceneCtrl().Restart();
    run.Frames(1);
    // The first frame already looks from the follow position behind the car at the start.
    const CameraBrain& brain = *run.GetEngine().GetModule<CameraBrain>();
    EXPECT_FALSE(brain.IsBlending());
    VirtualCamera& follow = Camera(run, "VCam Follow Player");
    EXPECT_EQ(brain.GetLiveCamera(), &follow);
    const Vec3 behind = run.Player().GetNode().TransformPoint(follow.GetBody()->followOffset);
    EXPECT_LT(Length(brain.GetOutput().position - behind), 0.05f);
    // The camera is checked after one frame, the flags, priorities and score after two.
    run.Frames(1);
    EXPECT_FALSE(run.SceneCtrl().IsGameOver());
    EXPECT_EQ(failed.GetPriority(), 0);
    EXPECT_EQ(Camera(run, "VCam Success").GetPriority(), 0);
    // The failure cleared this target, so the restart has to tie the camera to the car again.
    EXPECT_EQ(failed.GetFollow(), &run.Player().GetNode());
    EXPECT_EQ(run.Player().GetScore(), 0);
    EXPECT_TRUE(IsShown(run, "GameStartButton"));
}

// The stage select comes with its own screen later; this one closes at once on a chosen stage.
class ClosingStageSelect : public StageSelectSubMenu
{
public:
    explicit ClosingStageSelect(int stage) : m_stage(stage) {}
    // Always true, so the title finds the menu finished the first time it asks.
    bool IsEnd() const override { return true; }
    int GetSelectStageNo() const override { return m_stage; }

private:
    int m_stage;
};

TEST(PlayFlow, ChoosingAnotherStageOnTheTitleRebuildsTheCourseAndTheSameStageDoesNot)
{
    GameRun run;
    run.Frames(5);
    SceneManager& scenes = run.GetEngine().GetScenes();
    // Both menus stand among the templates; m_StageSelectMenuTemplate decides which one the next
    // press of StageButton uses.
    SceneObject& sameStage = scenes.Templates().CreateObject("StageSelect Same");
    sameStage.AddComponent<ClosingStageSelect>(1);
    SceneObject& otherStage = scenes.Templates().CreateObject("StageSelect Other");
    otherStage.AddComponent<ClosingStageSelect>(3);
    CourseGenerator& course = *scenes.FindObjectOfType<CourseGenerator>();
    // Kept only to compare addresses: the same pointer means the course was not rebuilt.
    const SceneObject* firstCourse = course.GetCourse();
    TitleSceneCtrl& title = run.Title();

    title.GetSettings().m_StageSelectMenuTemplate = &sameStage;
    ASSERT_TRUE(run.Click("StageButton"));
    run.Frames(3);
    EXPECT_EQ(title.GetStageSelectMenu(), nullptr);
    // Stage 1 is already the play level, so choosing it leaves the course alone.
    EXPECT_EQ(course.GetCourse(), firstCourse);
    EXPECT_EQ(run.SceneCtrl().GetChangeStageStep(), GameSceneCtrl::EnChangeStageStep::End);
    EXPECT_EQ(run.Game().GetPlayLevel(), 1);
    EXPECT_TRUE(IsShown(run, "TitleScreen"));

    title.GetSettings().m_StageSelectMenuTemplate = &otherStage;
    ASSERT_TRUE(run.Click("StageButton"));
    run.Frames(3);
    EXPECT_EQ(run.Game().GetPlayLevel(), 3);
    EXPECT_NE(course.GetCourse(), firstCourse);
    EXPECT_EQ(run.SceneCtrl().GetChangeStageStep(), GameSceneCtrl::EnChangeStageStep::End);
    EXPECT_TRUE(IsShown(run, "Title"));
    EXPECT_TRUE(IsShown(run, "TitleScreen"));
    EXPECT_FALSE(title.IsChangeStage());
    EXPECT_TRUE(run.Game().IsPause());
    // The label has to name the new stage already, while the title is still up.
    EXPECT_EQ(run.Find("StageName")->GetComponentInChildren<Text>(true)->GetText(), "STAGE 3");
}

} // namespace
} // namespace fr::test
