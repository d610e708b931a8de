/*
 * Drives the rig's car into what can end or disturb a run (ground, a fall, the goal, coins, walls,
 * a ramp) and checks the resulting flags, speed, pose and effects. A test lays out its blocks
 * first, then launches the car, then advances physics by a fixed number of steps or until a flag
 * of the controller is set. A goal reached first rules out a later failure, and a restart clears
 * the goal and the score. Steps last 0.02 s, so distances and step counts depend on each other:
 * moving a block can mean changing a count.
 */
#include "VehicleRig.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/SceneManager.h"
#include "game/course/CollectablesCtrl.h"
#include "game/data/GameParam.h"
#include "game/vehicle/WheelEffects.h"

#include <gtest/gtest.h>

namespace fr
{
namespace
{

// Presses in these tests start at this x, and drags are offsets from it, negative to the left.
constexpr float c_Center = 270.0f;

// The car reaches z = 40 about 1.9 s after the click.
SceneObject& AddGoal(VehicleRig& rig, float z = 40.0f)
{
    return rig.AddBlock("Goal", "Goal", {0.0f, 3.0f, z}, {40.0f, 4.0f, 1.0f}, true);
}

// The flag is a pointer to a const getter of PlayerCtrl, read before each step, so a flag already
// set costs no step. After maxSteps (300 steps are 6 s) it returns without any report, so a test
// that relies on the flag has to assert it afterwards.
void RunUntil(VehicleRig& rig, bool (PlayerCtrl::*flag)() const, int maxSteps = 300)
{
    for (int step = 0; step < maxSteps && !(rig.Player().*flag)(); ++step)
    {
        rig.Step();
    }
}

TEST(PlayerGroundTest, TouchingGroundFailsTheRunAndStopsControl)
{
    VehicleRig rig;
    // The second string is the tag, which decides what contact means: "Ground" fails the run here,
    // while the "Untagged" ramp further down is only a surface.
    rig.AddBlock("Ground Block", "Ground", {0.0f, 1.5f, 60.0f}, {40.0f, 1.5f, 2.0f});
    rig.StartAndLaunch();
    RunUntil(rig, &PlayerCtrl::IsGameOver);
    ASSERT_TRUE(rig.Player().IsGameOver());
    EXPECT_FALSE(rig.Wheel(0).IsSkidding());
    // No more control: the body is left to physics, so its speed is no longer held at 30.
    rig.Step(20);
    EXPECT_LT(rig.HorizontalSpeed(), 20.0f);
}

TEST(PlayerGroundTest, GroundAfterTheGoalDoesNotFail)
{
    VehicleRig rig;
    AddGoal(rig, 40.0f);
    rig.AddBlock("Ground Block", "Ground", {0.0f, 1.5f, 44.0f}, {40.0f, 1.5f, 2.0f});
    rig.StartAndLaunch();
    // The launch has used the first second, so the goal at 40 comes about 45 steps into these 100,
    // and the ground 4 units behind it follows well before they end.
    rig.Step(100);
    EXPECT_TRUE(rig.Player().IsGoal());
    EXPECT_FALSE(rig.Player().IsGameOver());
}

TEST(PlayerFallTest, FallingToTheFailHeightFailsTheRun)
{
    VehicleRig::Layout layout;
    layout.roadLength = 80.0f; // ends at z = 60
    VehicleRig rig(layout);
    rig.Player().GetSettings().m_GameOverPosY = -3.0f;
    rig.StartAndLaunch();
    RunUntil(rig, &PlayerCtrl::IsGameOver);
    ASSERT_TRUE(rig.Player().IsGameOver());
    // The 0.5 is slack above the limit. Nothing bounds the position from below, so this only rules
    // out failing too early.
    EXPECT_LE(rig.Position().y, -3.0f + 0.5f);
}

TEST(PlayerFallTest, FallingAfterTheGoalNeitherFailsNorFreezesAndEndsDeactivated)
{
    VehicleRig::Layout layout;
    layout.roadLength = 80.0f;
    VehicleRig rig(layout);
    rig.Player().GetSettings().m_GameOverPosY = -3.0f;
    // Two units before the road ends at z = 60, so the car takes the goal while still on the road
    // and then runs off the edge.
    AddGoal(rig, 58.0f);
    rig.StartAndLaunch();
    RunUntil(rig, &PlayerCtrl::IsGoal);
    ASSERT_TRUE(rig.Player().IsGoal());
    rig.Step(300);
    EXPECT_FALSE(rig.Player().IsGameOver());
    EXPECT_LT(rig.Position().y, -100.0f);
    // A goal stop on the road ends in FreezeAll, as GoalStopTest checks; a car in the air must not
    // get that far.
    EXPECT_EQ(rig.Body().GetConstraints(), RigidBody::None) << "still falling: not frozen";
    // Falls on until the car is switched off far below.
    for (int step = 0; step < 3000 && rig.vehicle.player->IsActiveSelf(); ++step)
    {
        rig.Step();
    }
    // The loop also ends after 3000 steps, a full minute, so this check tells whether the car was
    // really switched off.
    EXPECT_FALSE(rig.vehicle.player->IsActiveSelf());
    EXPECT_LE(rig.Position().y, PlayerCtrl::c_DeactivateHeight + 20.0f);

    // Restart is called on a switched-off object here, so it can't depend on the car still being
    // updated.
    rig.Player().Restart();
    EXPECT_TRUE(rig.vehicle.player->IsActiveSelf());
    EXPECT_NEAR(rig.Position().z, 0.0f, 1e-4f);
    EXPECT_FALSE(rig.Player().IsGoal());
}

struct GoalSpinCase
{
    // Used as the suffix of the test's name, so it must be unique and made of letters, digits and
    // underscores.
    const char* name;
    float dragX; // where the last drag ended, left of the centre when negative; 0 = never steered
    // Compared as the whole turn rate, not only its sign: 1 is full left, -1 full right.
    float turnRateSign;
};

class GoalStopTest : public ::testing::TestWithParam<GoalSpinCase>
{
};

TEST_P(GoalStopTest, SpinsTowardTheLastDragSlowsToZeroAtTheStopTimeAndFreezes)
{
    const GoalSpinCase& spin = GetParam();
    VehicleRig rig;
    // Deep enough that the spin stays inside: re-entering a goal volume restarts the stop.
    rig.AddBlock("Goal", "Goal", {0.0f, 3.0f, 130.0f}, {80.0f, 4.0f, 80.0f}, true);
    rig.StartAndLaunch();
    if (spin.dragX != 0.0f)
    {
        rig.Press(c_Center);
        // The press gets a step of its own at the centre, so that the drag is measured from there.
        rig.Step();
        rig.MoveTo(c_Center + spin.dragX);
        rig.Step(2);
        rig.Release();
        // The finger has been up for 0.8 s when the wait for the goal begins, so the side of the
        // spin has to come from the remembered drag, not from a live one.
        rig.Step(40);
    }
    RunUntil(rig, &PlayerCtrl::IsGoal);
    ASSERT_TRUE(rig.Player().IsGoal());
    // The effects are off when the goal is taken, on again during the spin and off once more at
    // the freeze; the order of these checks follows that.
    EXPECT_FALSE(rig.Wheel(0).IsSkidding()) << "the goal stops the effects";
    const float stopTime = rig.Player().GetSettings().m_GoalStopTime;
    // Rounded, not cut: a float quotient that lands just under a whole number would otherwise lose
    // a step.
    const int stopSteps = static_cast<int>(std::lround(stopTime / 0.02f));

    // Full lock toward the last drag, growing by one smoothness step each step.
    rig.Step(10);
    EXPECT_NEAR(rig.Player().GetTurnRate(), spin.turnRateSign, 1e-6f);
    EXPECT_TRUE(rig.Wheel(0).IsSkidding()) << "the spin smokes";
    EXPECT_FALSE(rig.vehicle.handleBar->IsActiveSelf());
    const Vec3 level = QuatToEuler(rig.Body().GetRotation());
    // A tilt of -0.2 degrees can read as 359.8, so the signed difference from 0 is compared.
    EXPECT_NEAR(DeltaAngle(0.0f, level.x), 0.0f, 0.5f);
    EXPECT_NEAR(DeltaAngle(0.0f, level.z), 0.0f, 0.5f);

    // Speed falls linearly from the cornering speed.
    rig.Step(stopSteps / 2 - 10);
    // With the 10 steps above, half the stop time is over: 26 * (1 - 0.5) = 13. The narrow
    // tolerance needs an even stopSteps; with 75, 37 steps would leave about 13.17.
    EXPECT_NEAR(rig.DrivenSpeed(), 26.0f * 0.5f, 1e-3f);
    // Subtracting the half keeps the total at stopSteps even when the division dropped a
    // remainder.
    rig.Step(stopSteps - stopSteps / 2);
    EXPECT_NEAR(rig.DrivenSpeed(), 0.0f, 1e-6f);
    EXPECT_EQ(rig.Body().GetConstraints(), RigidBody::FreezeAll);
    EXPECT_FALSE(rig.Wheel(0).IsSkidding());
    const Vec3 frozen = rig.Position();
    rig.Step(20);
    EXPECT_NEAR(Length(rig.Position() - frozen), 0.0f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Spins, GoalStopTest,
                         ::testing::Values(GoalSpinCase{"LeftAfterALeftDrag", -40.0f, 1.0f},
                                           GoalSpinCase{"RightAfterARightDrag", 40.0f, -1.0f},
                                           GoalSpinCase{"RightWithNoDrag", 0.0f, -1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PlayerGoalTest, HandleBarHidesAtTheGoalEvenWhileHeldAndOnRestart)
{
    VehicleRig rig;
    AddGoal(rig, 60.0f);
    rig.StartAndLaunch();
    rig.Press(c_Center);
    rig.Step();
    ASSERT_TRUE(rig.vehicle.handleBar->IsActiveSelf());
    RunUntil(rig, &PlayerCtrl::IsGoal);
    rig.Step();
    EXPECT_FALSE(rig.vehicle.handleBar->IsActiveSelf());

    // The finger is lifted and pressed anew, so the bar stays hidden because the run has not been
    // started, not because an old press was used up.
    rig.Release();
    rig.Step();
    rig.Player().Restart();
    rig.Press(c_Center);
    rig.Step();
    EXPECT_FALSE(rig.vehicle.handleBar->IsActiveSelf()) << "not started: no steering";
}

TEST(PlayerGoalTest, RestartHidesAHandleBarInUse)
{
    VehicleRig rig;
    rig.StartAndLaunch();
    rig.Press(c_Center);
    rig.Step();
    ASSERT_TRUE(rig.vehicle.handleBar->IsActiveSelf());
    // The finger is still down, so it is the restart that must hide the bar, not a release.
    rig.Player().Restart();
    // The display reads the car in its frame.
    rig.engine.Frame(0.0f);
    EXPECT_FALSE(rig.vehicle.handleBar->IsActiveSelf());
}

TEST(PlayerCoinTest, CoinVolumeWithoutAControllerIsHiddenAndCounted)
{
    VehicleRig rig;
    SceneObject& coin = rig.engine.GetScenes().CreateObject("Coin");
    coin.SetTag("Collectables");
    coin.GetNode().SetPosition({0.0f, 0.8f, 30.0f});
    coin.AddComponent<SphereCollider>(0.8f).SetIsTrigger(true);
    rig.StartAndLaunch();
    // The one-second push covers about 38 / 2 = 19 units and 30 steps at 30 a second add 18, which
    // takes the car past the coin at z = 30.
    rig.Step(30);
    EXPECT_FALSE(coin.IsActiveSelf());
    EXPECT_EQ(rig.Player().GetScore(), 1);
    rig.Player().Restart();
    EXPECT_EQ(rig.Player().GetScore(), 0);
}

TEST(PlayerCoinTest, CoinWithAControllerPlaysItsPickupAndCountsOnce)
{
    VehicleRig rig;
    SceneObject& coin = rig.engine.GetScenes().CreateObject("Coin");
    coin.SetTag("Collectables");
    coin.GetNode().SetPosition({0.0f, 0.8f, 30.0f});
    coin.AddComponent<SphereCollider>(0.8f).SetIsTrigger(true);
    auto& ctrl = coin.AddComponent<CollectablesCtrl>();
    rig.StartAndLaunch();
    rig.Step(30);
    // Without an animation the coin hides in the step after its pickup.
    EXPECT_FALSE(coin.IsActiveSelf());
    // False does not mean the coin was missed: the score below shows that it was collected.
    EXPECT_FALSE(ctrl.IsGot());
    EXPECT_EQ(rig.Player().GetScore(), 1);
}

TEST(PlayerCoinTest, ScoreMaxCountsActiveCoinPositions)
{
    VehicleRig rig;
    for (int i = 0; i < 3; ++i)
    {
        rig.engine.GetScenes().CreateObject("Coin Pos").SetTag("CollectablesPos");
    }
    rig.engine.GetScenes().CreateObject("Old Coin Pos").SetTag("CollectablesPos");
    rig.engine.GetScenes().FindObject("Old Coin Pos")->SetActive(false);
    EXPECT_EQ(rig.Player().GetScoreMax(), 0) << "counted when the car was made";
    // Four objects carry the tag by now, but one is inactive, so the new count gives 3.
    rig.Player().ChangeStage();
    EXPECT_EQ(rig.Player().GetScoreMax(), 3);
}

TEST(PlayerWallTest, GlancingAWallSlidesAlongIt)
{
    VehicleRig rig;
    // A wall across the right of the lane, angled 20 degrees into the car's path.
    rig.AddTurnedBlock("Wall", "Wall", {4.0f, 1.5f, 60.0f}, {1.0f, 3.0f, 80.0f}, {0.0f, -20.0f, 0.0f});
    rig.StartAndLaunch();
    for (int step = 0; step < 200 && rig.Position().x > -0.5f; ++step)
    {
        rig.Step();
    }
    const Vec3 atWall = rig.Position();
    ASSERT_LT(atWall.x, -0.5f) << "pushed aside by the wall";
    // Half a second at 30 a second is 15 units, so gaining more than 10 along z means that the
    // wall turned the car aside and did not stop it.
    rig.Step(25);
    const Vec3 later = rig.Position();
    EXPECT_GT(later.z - atWall.z, 10.0f) << "kept going along the wall";
    EXPECT_LT(later.x, atWall.x) << "following the wall's line";
    EXPECT_FALSE(rig.Player().IsGameOver());
}

TEST(PlayerJumpTest, RampThrowsTheCarIntoTheAirAndItLandsOnItsWheels)
{
    VehicleRig rig;
    // A kicker: 12 long, rising 15 degrees, its top edge 3.1 above the road.
    rig.AddTurnedBlock("Ramp", "Untagged", {0.0f, -1.5f, 60.0f}, {10.0f, 3.0f, 12.0f}, {-15.0f, 0.0f, 0.0f});
    rig.StartAndLaunch();
    float highest = 0.0f;
    // 1.6 s in the air, then time to settle.
    for (int step = 0; step < 300; ++step)
    {
        rig.Step();
        // Tracked in each step because the car is down again when the loop ends.
        highest = std::max(highest, rig.Position().y);
    }
    EXPECT_GT(highest, 3.0f) << "airborne off the kicker";
    EXPECT_NEAR(rig.Position().y, VehicleObjectBuilder::c_RideHeight, 0.1f) << "back on the road";
    const Vec3 euler = QuatToEuler(rig.Body().GetRotation());
    EXPECT_NEAR(DeltaAngle(0.0f, euler.x), 0.0f, 1.0f);
    EXPECT_NEAR(DeltaAngle(0.0f, euler.z), 0.0f, 1.0f);
    EXPECT_NEAR(rig.DrivenSpeed(), 30.0f, 1e-3f);
    EXPECT_FALSE(rig.Player().IsGameOver());
}

TEST(PlayerWallTest, WallContactVibratesOnlyWithTheSwitchOn)
{
    for (bool isOn : {true, false})
    {
        // A new rig for each round: a cue left from the round with vibration on would be found
        // again in the round with it off.
        VehicleRig rig;
        GameParam::Instance(rig.engine).GetProgress().SetVibration(isOn);
        rig.AddBlock("Wall", "Wall", {0.0f, 3.0f, 50.0f}, {40.0f, 3.0f, 1.0f});
        rig.StartAndLaunch();
        rig.Step(60);
        const bool isVibrated = std::find(rig.feedback.cues.begin(), rig.feedback.cues.end(), "vibrate") !=
                                rig.feedback.cues.end();
        EXPECT_EQ(isVibrated, isOn);
        EXPECT_FALSE(rig.Player().IsGameOver());
    }
}

} // namespace
} // namespace fr
