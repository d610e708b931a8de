/*
 * Follows a run from the start click to the goal in physics steps of 0.02 s. An accepted click
 * starts the music, the spin cue and the race clock; 50 steps of push along world Z follow, then
 * the controller steers, and 15 steps later the launch effects end. Clicks while paused or already
 * started must change nothing, and fingers count for nothing until the push is over. The rig
 * records its cues in order, so the tests can check both which ones came and when.
 */
#include "VehicleRig.h"
#include "engine/physics/RigidBody.h"
#include "game/data/GameParam.h"
#include "game/vehicle/WheelEffects.h"

#include <gtest/gtest.h>

namespace fr
{
namespace
{

TEST(PlayerStartTest, ClickWhilePausedOrASecondClickChangesNothing)
{
    VehicleRig rig;
    GameParam::Instance(rig.engine).SetIsPause(true);
    rig.Player().OnClick_GameStartButton();
    EXPECT_FALSE(rig.Player().IsStart());
    EXPECT_TRUE(rig.feedback.cues.empty());

    GameParam::Instance(rig.engine).SetIsPause(false);
    rig.Player().OnClick_GameStartButton();
    ASSERT_TRUE(rig.Player().IsStart());
    EXPECT_EQ(rig.feedback.cues, (std::vector<std::string>{"music", "spin"}));
    rig.Step(10);
    const float raceTime = rig.Player().GetRaceTime();

    // No step runs between the two readings of the clock, so a start time set anew would show as 0
    // instead of the 0.2 s reached by now.
    rig.Player().OnClick_GameStartButton();
    EXPECT_EQ(rig.feedback.cues.size(), 2u) << "no second spin";
    EXPECT_FLOAT_EQ(rig.Player().GetRaceTime(), raceTime) << "the start time stays";
}

TEST(PlayerStartTest, BeforeTheClickPhysicsStepsLeaveTheCarAlone)
{
    VehicleRig rig;
    const Vec3 start = rig.Position();
    rig.Press(270.0f);
    rig.Step();
    rig.MoveTo(100.0f);
    rig.Step(20);
    EXPECT_NEAR(Length(rig.Position() - start), 0.0f, 0.01f);
    EXPECT_FALSE(rig.vehicle.handleBar->IsActiveSelf());
    EXPECT_FLOAT_EQ(rig.Player().GetRaceTime(), 0.0f);
}

// The car starts facing +X: the push still goes along world +Z.
TEST(PlayerLaunchTest, OneSecondPushAlongWorldZWithSmokeThenControl)
{
    VehicleRig::Layout layout;
    layout.rotation = EulerToQuat(0.0f, 90.0f, 0.0f);
    VehicleRig rig(layout);
    // A finger during the push is not steering.
    rig.Press(270.0f);
    rig.Player().OnClick_GameStartButton();

    float lastSpeed = 0.0f;
    for (int step = 1; step <= 50; ++step)
    {
        if (step == 10)
        {
            // A full-lock drag in the middle of the push: the speed across, the yaw and the hidden
            // bar must show no trace of it.
            rig.MoveTo(270.0f - VehicleRig::c_FullLock);
        }
        rig.Step();
        const Vec3 velocity = rig.Body().GetVelocity();
        EXPECT_GT(velocity.z, lastSpeed) << "pushed in step " << step;
        // Only the springs' lean adds a trace across.
        EXPECT_NEAR(velocity.x, 0.0f, 0.2f);
        lastSpeed = velocity.z;
        EXPECT_TRUE(rig.Wheel(0).IsSkidding());
        EXPECT_TRUE(rig.Wheel(0).IsPlayingAudio());
        EXPECT_FALSE(rig.vehicle.handleBar->IsActiveSelf());
    }
    EXPECT_NEAR(lastSpeed, 38.0f, 0.5f) << "38 per second squared for one second";
    EXPECT_NEAR(rig.Yaw(), 90.0f, 0.3f);

    // Countdown below 0.3: the finger held since the push becomes the anchor of a fresh drag, and
    // the controller drives at the record's speed with steering angle 90, which faces +Z like the
    // push.
    rig.Step();
    EXPECT_NEAR(rig.Player().GetVelocity().x, 0.0f, 1e-3f);
    EXPECT_NEAR(rig.Player().GetVelocity().z, 30.0f, 1e-3f);
    EXPECT_NEAR(rig.Yaw(), 0.0f, 0.3f);
    EXPECT_TRUE(rig.vehicle.handleBar->IsActiveSelf());
    // Zero although the finger is a full lock left of where it was pressed: the anchor is its
    // present place, not the 270 of the press.
    EXPECT_FLOAT_EQ(rig.Player().GetTurnRate(), 0.0f);
    // One more full lock to the left of that anchor, and left is positive.
    rig.MoveTo(270.0f - 2.0f * VehicleRig::c_FullLock);
    rig.Step();
    EXPECT_GT(rig.Player().GetTurnRate(), 0.0f);
}

TEST(PlayerLaunchTest, EffectsStopOnceWhenTheCountdownPassesZero)
{
    VehicleRig rig;
    rig.StartAndLaunch();
    // Steps 51 to 65 run under control with the launch trails still attached.
    rig.Step(14);
    EXPECT_TRUE(rig.Wheel(0).IsSkidding());
    EXPECT_EQ(rig.DetachedTrailCount(), 0);
    // Control began as the countdown fell below 0.3, and 15 steps of 0.02 use up that 0.3, so this
    // is the step that ends the effects.
    rig.Step();
    EXPECT_FALSE(rig.Wheel(0).IsSkidding());
    EXPECT_FALSE(rig.Wheel(0).IsPlayingAudio());
    // Still 4 after another 20 steps: stopping the effects again in later steps would risk
    // detaching more trails.
    EXPECT_EQ(rig.DetachedTrailCount(), 4);
    rig.Step(20);
    EXPECT_EQ(rig.DetachedTrailCount(), 4);
}

TEST(PlayerRaceTimeTest, CountsFromTheClickAndStopsAtTheGoalUntilRestart)
{
    VehicleRig rig;
    rig.AddBlock("Goal", "Goal", {0.0f, 3.0f, 60.0f}, {40.0f, 4.0f, 1.0f}, true);
    EXPECT_FLOAT_EQ(rig.Player().GetRaceTime(), 0.0f);
    rig.Player().OnClick_GameStartButton();
    // The push takes the car to about z = 19 and the next second at 30 a second to about 49, short
    // of the goal at 60, so the clock is still running and reads 100 * 0.02 = 2.
    rig.Step(100);
    EXPECT_NEAR(rig.Player().GetRaceTime(), 2.0f, 1e-4f);
    rig.Step(100);
    ASSERT_TRUE(rig.Player().IsGoal());
    const float atGoal = rig.Player().GetRaceTime();
    EXPECT_GT(atGoal, 2.0f);
    EXPECT_LT(atGoal, 4.0f);
    rig.Step(100);
    EXPECT_FLOAT_EQ(rig.Player().GetRaceTime(), atGoal) << "the clock stopped at the goal";

    rig.Player().Restart();
    EXPECT_FLOAT_EQ(rig.Player().GetRaceTime(), 0.0f);
    EXPECT_FALSE(rig.Player().IsGoal());
    // Only the last cue is compared, because those of the start are still in the list.
    EXPECT_EQ(rig.feedback.cues.back(), "engine");
}

} // namespace
} // namespace fr
