#include "VehicleRig.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Scrollbar.h"
#include "game/vehicle/FollowCameraCtrl.h"
#include "game/vehicle/Steering.h"
#include "game/vehicle/VehicleUprightCtrl.h"
#include "game/vehicle/WheelEffects.h"

#include <cmath>
#include <gtest/gtest.h>

namespace fr
{
namespace
{

constexpr float c_Center = 270.0f;
constexpr float c_Lock = VehicleRig::c_FullLock;

// Yaw of a steering angle, in [0, 360) like the body's.
float YawOfAngle(float steeringAngle)
{
    return Repeat360(Steering::YawOf(steeringAngle));
}

class PlayerSteeringTest : public ::testing::Test
{
protected:
    void SetUp() override { rig.StartAndLaunch(); }

    // Presses at the centre and drags to full left, holding until the turn rate is 1.
    void HoldFullLeft()
    {
        rig.Press(c_Center);
        rig.Step();
        rig.MoveTo(c_Center - c_Lock);
        rig.Step(10);
        ASSERT_FLOAT_EQ(rig.Player().GetTurnRate(), 1.0f);
    }

    VehicleRig rig;
};

TEST_F(PlayerSteeringTest, HeldDragKeepsItsSteeringAndTheAnchorFollowsPastFullLock)
{
    HoldFullLeft();
    // Full left: the body is turningRotBody left of the travel direction, and the heading turns
    // turningRot a step (vehicle 0: 15 and 3).
    const float before = rig.Player().GetVelocityRotY();
    rig.Step(5);
    EXPECT_FLOAT_EQ(rig.Player().GetTurnRate(), 1.0f);
    EXPECT_NEAR(rig.Player().GetVelocityRotY() - before, 15.0f, 1e-3f);
    EXPECT_NEAR(DeltaAngle(YawOfAngle(rig.Player().GetVelocityRotY()), rig.Yaw()), -15.0f, 0.3f);
    EXPECT_NEAR(rig.DrivenSpeed(), 26.0f, 1e-3f) << "cornering speed at full lock";
    EXPECT_NEAR(rig.HorizontalSpeed(), 26.0f, 0.1f);

    // Twice the full distance drags the anchor along; coming back by one full distance is straight.
    rig.MoveTo(c_Center - 2.0f * c_Lock);
    rig.Step(3);
    rig.MoveTo(c_Center - c_Lock);
    rig.Step(10);
    EXPECT_FLOAT_EQ(rig.Player().GetTurnRate(), 0.0f);
    EXPECT_NEAR(DeltaAngle(YawOfAngle(rig.Player().GetVelocityRotY()), rig.Yaw()), 0.0f, 0.3f)
        << "straight: body and travel share one yaw";
    EXPECT_NEAR(rig.DrivenSpeed(), 30.0f, 1e-3f);
}

TEST_F(PlayerSteeringTest, HandleBarShowsAboveTheTouchFollowsTheAnchorAndHidesOnRelease)
{
    rig.Press(200.0f, 300.0f);
    rig.Step();
    SceneObject& bar = *rig.vehicle.handleBar;
    ASSERT_TRUE(bar.IsActiveSelf());
    const Vec3 shown = bar.GetNode().GetPosition();
    EXPECT_NEAR(shown.x, 200.0f, 1e-3f);
    EXPECT_NEAR(shown.y, 300.0f + 0.1f * VehicleRig::c_Screen.y, 1e-3f);

    rig.MoveTo(200.0f + 2.0f * c_Lock, 250.0f);
    rig.Step();
    EXPECT_NEAR(bar.GetNode().GetPosition().x, 200.0f + c_Lock, 1e-3f) << "the anchor's X";
    EXPECT_NEAR(bar.GetNode().GetPosition().y, shown.y, 1e-3f) << "Y stays";

    rig.Release();
    rig.Step();
    EXPECT_FALSE(bar.IsActiveSelf());
}

TEST_F(PlayerSteeringTest, WheelEffectsRunWhileSteeringHardAndStopOnRelease)
{
    HoldFullLeft();
    EXPECT_TRUE(rig.Wheel(0).IsSkidding());
    // Easing to 0.3 steering drops below the threshold.
    rig.MoveTo(c_Center - 0.3f * c_Lock);
    rig.Step(10);
    EXPECT_FALSE(rig.Wheel(0).IsSkidding());
    rig.MoveTo(c_Center - c_Lock);
    rig.Step(10);
    ASSERT_TRUE(rig.Wheel(0).IsSkidding());
    rig.Release();
    rig.Step();
    EXPECT_FALSE(rig.Wheel(0).IsSkidding()) << "the first step after release stops them";
    EXPECT_FLOAT_EQ(rig.Player().GetSteering().m_Input, 0.0f);
}

TEST_F(PlayerSteeringTest, AfterReleaseTheTravelDirectionSwingsATenthAStepThenSnaps)
{
    HoldFullLeft();
    rig.Release();
    rig.Step();
    // The drift left by full lock (15 degrees) closes by 10% a step until within the tolerance (2).
    // Compared level: the body rocks a little on its springs, and the swing is about the heading.
    const auto drift = [this]
    {
        return Angle(Steering::Level(*rig.Player().GetVelocityRot()),
                     Steering::Level(rig.Body().GetRotation()));
    };
    float last = drift();
    EXPECT_NEAR(last, 15.0f * 0.9f, 0.3f);
    int swings = 1;
    while (last > 0.0f && swings < 40)
    {
        rig.Step();
        const float now = drift();
        if (now > 0.0f)
        {
            EXPECT_NEAR(now / last, 0.9f, 0.02f);
        }
        else
        {
            EXPECT_LE(last, 2.0f + 0.2f) << "snaps only once within the tolerance";
        }
        last = now;
        ++swings;
    }
    EXPECT_EQ(last, 0.0f);
    // ln(2/15)/ln(0.9) = 19.1: twenty swings, then the snap.
    EXPECT_NEAR(swings, 20, 1);
}

TEST_F(PlayerSteeringTest, FullCirclesKeepTheAngleContinuousAndReleaseRereadsIt)
{
    HoldFullLeft();
    // 3 degrees a step: 150 steps is more than a full circle.
    rig.Step(150);
    EXPECT_GT(rig.Player().GetBodyRotY(), 90.0f + 360.0f);
    rig.Release();
    rig.Step();
    EXPECT_GT(rig.Player().GetBodyRotY(), -270.0f);
    EXPECT_LE(rig.Player().GetBodyRotY(), 90.0f);
}

TEST_F(PlayerSteeringTest, CameraLeansWithTheFingerAndCentresAgain)
{
    VirtualCamera& camera = *rig.vehicle.followCamera;
    const FollowCameraCtrl::Settings& settings = rig.vehicle.followCameraCtrl->GetSettings();
    HoldFullLeft();
    // Ten steps at full left; each closes the lerp rate of the gap to the full offset.
    const float rate = settings.m_CameraLerpRate;
    const float closed = 1.0f - std::pow(1.0f - rate, 10.0f);
    EXPECT_NEAR(camera.GetBody()->followOffset.x, settings.m_CameraBodyOffsetMaxX * closed, 1e-4f);
    EXPECT_NEAR(camera.GetAim()->screenX, 0.5f + settings.m_CameraAimScreenMaxX * closed, 1e-4f);

    rig.Release();
    rig.Step(60);
    EXPECT_NEAR(camera.GetBody()->followOffset.x, 0.0f, 0.01f);
    rig.Press(c_Center);
    rig.Step();
    rig.MoveTo(c_Center + c_Lock);
    rig.Step(5);
    EXPECT_LT(camera.GetAim()->screenX, 0.5f) << "right of the anchor leans right";
    rig.vehicle.followCameraCtrl->Restart();
    EXPECT_EQ(camera.GetBody()->followOffset.x, 0.0f);
    EXPECT_EQ(camera.GetAim()->screenX, 0.5f);
}

struct ReversalCase
{
    float smoothness;
    int steps; // the ceiling of 2 / smoothness
};

class TurnRateReversalTest : public ::testing::TestWithParam<ReversalCase>
{
};

TEST_P(TurnRateReversalTest, FullLeftToFullRightTakesTheCeilingOfTwoOverTheSmoothness)
{
    VehicleRig rig;
    rig.StartAndLaunch();
    rig.Player().GetSettings().m_HandleSmoothness = GetParam().smoothness;
    rig.Press(c_Center);
    rig.Step();
    rig.MoveTo(c_Center - c_Lock);
    rig.Step(40);
    ASSERT_FLOAT_EQ(rig.Player().GetTurnRate(), 1.0f);

    rig.MoveTo(c_Center + c_Lock);
    int steps = 0;
    while (rig.Player().GetTurnRate() != -1.0f && steps < 100)
    {
        rig.Step();
        ++steps;
        EXPECT_GE(rig.Player().GetTurnRate(), -1.0f) << "never overshoots";
    }
    EXPECT_EQ(steps, GetParam().steps);
    rig.Step();
    // Full right: the body is turningRotBody right of the travel direction.
    EXPECT_NEAR(DeltaAngle(YawOfAngle(rig.Player().GetVelocityRotY()), rig.Yaw()), 15.0f, 0.3f);
}

INSTANTIATE_TEST_SUITE_P(Smoothness, TurnRateReversalTest,
                         ::testing::Values(ReversalCase{0.07f, 29}, ReversalCase{0.15f, 14},
                                           ReversalCase{0.25f, 8}, ReversalCase{0.3f, 7},
                                           ReversalCase{1.5f, 2}, ReversalCase{2.0f, 1},
                                           ReversalCase{3.0f, 1}, ReversalCase{5.0f, 1}));

// What the car publishes for a held drag, and what the handle bar and the follow camera make of it.
struct DragCase
{
    const char* name;
    float drag;  // from the press, in full-lock distances; right is positive
    float input; // the steering input, positive left
    float handleBarValue;
    float anchorShift; // how far the anchor was dragged along, in full-lock distances
};

class SteeringStateTest : public ::testing::TestWithParam<DragCase>
{
};

TEST_P(SteeringStateTest, TheDragIsPublishedAndTheBarAndCameraShowIt)
{
    const DragCase& drag = GetParam();
    VehicleRig rig;
    rig.StartAndLaunch();
    rig.Press(c_Center);
    rig.Step();
    rig.MoveTo(c_Center + drag.drag * c_Lock);
    rig.Step();

    const SteeringState& steering = rig.Player().GetSteering();
    EXPECT_FLOAT_EQ(steering.m_Input, drag.input);
    EXPECT_FLOAT_EQ(steering.m_HandleBarValue, drag.handleBarValue);
    ASSERT_TRUE(steering.m_isHandleBarShown);

    SceneObject& bar = *rig.vehicle.handleBar;
    EXPECT_TRUE(bar.IsActiveSelf());
    EXPECT_FLOAT_EQ(bar.GetComponent<Scrollbar>()->GetValue(), drag.handleBarValue);
    EXPECT_NEAR(bar.GetNode().GetPosition().x, c_Center + drag.anchorShift * c_Lock, 1e-3f);
    // One steering step toward the lean, after the car's in the same step. The lean at full input,
    // as the game tunes it: 1.6 across and 0.08 of the aim, closed 0.08 of the way a step.
    const float rate = 0.08f;
    EXPECT_NEAR(rig.vehicle.followCamera->GetBody()->followOffset.x, drag.input * 1.6f * rate, 1e-5f);
    EXPECT_NEAR(rig.vehicle.followCamera->GetAim()->screenX, 0.5f + drag.input * 0.08f * rate, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Drags, SteeringStateTest,
                         ::testing::Values(DragCase{"FullLeft", -1.0f, 1.0f, 0.0f, 0.0f},
                                           DragCase{"Straight", 0.0f, 0.0f, 0.5f, 0.0f},
                                           DragCase{"HalfRight", 0.5f, -0.5f, 0.75f, 0.0f},
                                           DragCase{"FullRight", 1.0f, -1.0f, 1.0f, 0.0f},
                                           DragCase{"PastFullRight", 2.0f, -1.0f, 1.0f, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PlayerProbeTest, SlowCarWithNothingBelowIsLeftToPhysicsUntilTheRoadIsInReach)
{
    VehicleRig::Layout layout;
    layout.hasRoad = false;
    layout.start = {0.0f, 20.0f, 0.0f};
    VehicleRig rig(layout);
    rig.physics.SetGravity(Vec3(0.0f));
    rig.Body().SetVelocity(Vec3(0.0f));
    rig.Player().SetIsStart(true);
    rig.Step(20);
    EXPECT_NEAR(rig.HorizontalSpeed(), 0.0f, 1e-4f) << "its own colliders under it do not count";
    EXPECT_NEAR(rig.Position().z, 0.0f, 1e-3f);

    // A deck 0.9 below the node: within the probe's reach of 1 below it.
    rig.AddBlock("Deck", "Untagged", rig.Position() - Vec3(0.0f, 0.9f, 0.0f), {10.0f, 0.5f, 10.0f});
    rig.Step();
    EXPECT_NEAR(rig.HorizontalSpeed(), 30.0f, 1e-3f);
    EXPECT_GT(rig.Position().z, 0.5f);
}

// The car hanging still in the air with only the cap acting on its pitch: no gravity, no righting.
class FloatingCarTest
{
protected:
    static VehicleRig::Layout InTheAir()
    {
        VehicleRig::Layout layout;
        layout.hasRoad = false;
        layout.start = {0.0f, 20.0f, 0.0f};
        return layout;
    }

    FloatingCarTest()
    {
        // A run on, so that the car is not parked.
        rig.Player().SetIsStart(true);
        rig.physics.SetGravity(Vec3(0.0f));
        rig.vehicle.player->GetComponent<VehicleUprightCtrl>()->SetIsEnabled(false);
        rig.Body().SetVelocity(Vec3(0.0f));
    }

    float Pitch() const { return QuatToEuler(rig.Body().GetRotation()).x; }

    VehicleRig rig{InTheAir()};
};

// How far a spin of 0.5 about world X turns the body in one physics step, in degrees.
constexpr float c_StepTurn = 0.5f * 0.02f * 180.0f / 3.14159265f;

struct PitchCase
{
    const char* name;
    float pitchOverCap; // degrees past the cap; the cap itself is read back from the body
    bool isNoseUp;
    bool isCapped;
};

class PitchCapTest : public FloatingCarTest, public ::testing::TestWithParam<PitchCase>
{
};

TEST_P(PitchCapTest, NoseDownPastTheCapIsHeldAtItWithItsPitchSpinReversed)
{
    const PitchCase& pitch = GetParam();
    const float requested = pitch.isNoseUp ? -10.0f : 30.0f + pitch.pitchOverCap;
    rig.Body().SetRotation(EulerToQuat(requested, 40.0f, 0.0f));
    const float readBack = Pitch();
    // The cap set to the very value the body reads back: exactly at the cap counts as over it.
    float& limit = rig.Player().GetSettings().m_LimitRotX;
    limit = pitch.pitchOverCap == 0.0f && !pitch.isNoseUp ? readBack : 30.0f;
    // Spinning nose down.
    rig.Body().SetAngularVelocity({0.5f, 0.0f, 0.0f});

    // One physics step: the cap, then the spin turns the body for a step. Yawed by 40 degrees, the
    // body pitches by cos 40 of a turn about world X.
    rig.Step();
    const float pitchTurn = c_StepTurn * std::cos(glm::radians(40.0f));
    const float spin = rig.Body().GetAngularVelocity().x;
    if (pitch.isCapped)
    {
        EXPECT_NEAR(Pitch(), limit - pitchTurn, 0.02f) << "back up from the cap";
        EXPECT_NEAR(spin, -0.5f, 0.02f);
    }
    else
    {
        EXPECT_NEAR(Pitch(), Repeat360(readBack + pitchTurn), 0.02f);
        EXPECT_NEAR(spin, 0.5f, 0.02f);
    }
    EXPECT_NEAR(QuatToEuler(rig.Body().GetRotation()).y, 40.0f, 0.3f);
}

INSTANTIATE_TEST_SUITE_P(Cases, PitchCapTest,
                         ::testing::Values(PitchCase{"ExactlyAtTheCap", 0.0f, false, true},
                                           PitchCase{"PastTheCap", 25.0f, false, true},
                                           PitchCase{"UnderTheCap", -5.0f, false, false},
                                           PitchCase{"NoseUp", 0.0f, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

class PitchCapFrameRateTest : public FloatingCarTest, public ::testing::Test
{
};

// Three frames a physics step: the cap acts once a step, in the step, and the car swings back up.
TEST_F(PitchCapFrameRateTest, AboveThePhysicsRateFramesBetweenStepsLeaveTheBodyAlone)
{
    rig.Player().GetSettings().m_LimitRotX = 30.0f;
    rig.Body().SetRotation(EulerToQuat(45.0f, 0.0f, 0.0f));
    rig.Body().SetAngularVelocity({0.5f, 0.0f, 0.0f});
    const Quat before = rig.Body().GetRotation();
    const auto steps = [this]
    {
        return rig.engine.GetTime().FixedStepCount();
    };
    const auto stepsBefore = steps();

    // Two frames with no physics step in them.
    rig.engine.Frame(0.007f);
    rig.engine.Frame(0.007f);
    ASSERT_EQ(steps(), stepsBefore);
    EXPECT_NEAR(Angle(rig.Body().GetRotation(), before), 0.0f, 1e-4f);
    EXPECT_NEAR(rig.Body().GetAngularVelocity().x, 0.5f, 1e-6f);

    // Ten steps in the next 27 frames: capped in the first, then swinging up all the way.
    for (int frame = 0; frame < 27; ++frame)
    {
        rig.engine.Frame(0.007f);
    }
    ASSERT_EQ(steps(), stepsBefore + 10);
    EXPECT_NEAR(Pitch(), 30.0f - 10.0f * c_StepTurn, 0.5f);
    EXPECT_LT(rig.Body().GetAngularVelocity().x, -0.4f);
}

} // namespace
} // namespace fr
