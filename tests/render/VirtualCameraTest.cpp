/*
 * Checks how virtual camera rigs compete for the main camera and how a rig follows and aims at its
 * targets. A frame lets each rig work out its own placement, and the brain then brings the main
 * camera to the live rig, either at once or through a blend. Tests therefore change rigs or
 * targets, advance frames, and read either the rig's node or the main camera's. No window exists,
 * so screen positions are worked out for a picture of 540 by 960.
 */
#include "engine/camera/VirtualCamera.h"

#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"

#include <climits>
#include <gtest/gtest.h>

namespace fr
{
namespace
{

constexpr float Frame = 0.02f;

// Compares each axis by itself, so a failure names the axis that is off.
void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-3f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class VirtualCameraTest : public ::testing::Test
{
protected:
    VirtualCameraTest()
    {
        engine.AddModule<Input>();
        // The brain is what moves the main camera; the rigs only move their own nodes.
        brain = &engine.AddModule<CameraBrain>();
        camera = &engine.GetScenes().CreateObject("Main Camera").AddComponent<Camera>();
        target = &engine.GetScenes().CreateObject("Target").GetNode();
    }

    // A rig with no targets, parked at position looking along yaw.
    VirtualCamera& Parked(const char* name, Vec3 position, float yaw, int priority)
    {
        SceneObject& object = engine.GetScenes().CreateObject(name);
        object.GetNode().SetPlacement(position, EulerToQuat(0.0f, yaw, 0.0f));
        auto& rig = object.AddComponent<VirtualCamera>();
        // Priority is set last, on a rig that is already placed, so it has its final pose when the
        // first frame runs.
        rig.SetPriority(priority);
        return rig;
    }

    // Follows and looks at the same target. Callers pass {} for default settings and clear one of
    // the targets afterwards when they want to test body or aim alone.
    VirtualCamera& Tracking(FollowBody body, ScreenAim aim)
    {
        auto& rig = engine.GetScenes().CreateObject("Tracking").AddComponent<VirtualCamera>();
        rig.SetBody(body);
        rig.SetAim(aim);
        rig.SetFollow(target);
        rig.SetLookAt(target);
        return rig;
    }

    Vec3 MainPosition() const { return camera->GetNode().GetPosition(); }

    // Owns everything the pointers below refer to.
    Engine engine;
    CameraBrain* brain = nullptr;
    Camera* camera = nullptr;
    Node* target = nullptr;
};

TEST_F(VirtualCameraTest, HighestPriorityDrivesTheMainCamera)
{
    Parked("Low", {0.0f, 1.0f, 0.0f}, 0.0f, 10);
    auto& high = Parked("High", {5.0f, 2.0f, 3.0f}, 90.0f, 20);
    engine.Frame(Frame);

    EXPECT_EQ(brain->GetLiveCamera(), &high);
    // Exact after a single frame: with no earlier live rig there is nothing to blend from.
    ExpectNear(MainPosition(), {5.0f, 2.0f, 3.0f});
    EXPECT_LT(Angle(camera->GetNode().GetRotation(), EulerToQuat(0.0f, 90.0f, 0.0f)), 0.01f);
}

TEST_F(VirtualCameraTest, RaisingToTheLargestIntegerMakesARigLiveAfterABlend)
{
    Parked("Follow", {0.0f, 1.0f, 0.0f}, 0.0f, 10);
    auto& failed = Parked("Failed", {10.0f, 1.0f, 0.0f}, 0.0f, 0);
    engine.Frame(Frame);
    // A frame has to run with the other rig live first, or there would be no switch to blend.
    ASSERT_NE(brain->GetLiveCamera(), &failed);

    failed.SetPriority(INT_MAX);
    engine.Frame(Frame);
    EXPECT_EQ(brain->GetLiveCamera(), &failed);
    EXPECT_TRUE(brain->IsBlending());
    const float early = MainPosition().x;
    // One frame into the blend the camera must lie strictly between the rigs at x 0 and x 10,
    // having neither stayed nor jumped.
    EXPECT_GT(early, 0.0f);
    EXPECT_LT(early, 10.0f);

    // The cast drops the fraction, so a quotient of 99.99 would become 99; the extra frame makes
    // sure that the blend time has fully passed.
    engine.RunFrames(static_cast<int>(CameraBrain::DefaultBlendSeconds / Frame) + 1, Frame);
    EXPECT_FALSE(brain->IsBlending());
    ExpectNear(MainPosition(), {10.0f, 1.0f, 0.0f});
}

TEST_F(VirtualCameraTest, AmongEqualPrioritiesTheOneRaisedLastWins)
{
    auto& first = Parked("First", {1.0f, 0.0f, 0.0f}, 0.0f, 0);
    auto& second = Parked("Second", {2.0f, 0.0f, 0.0f}, 0.0f, 0);
    second.SetPriority(INT_MAX);
    // Raised last though created first, so the outcome depends on the order of raising and not on
    // the order of creation.
    first.SetPriority(INT_MAX);
    engine.Frame(Frame);
    EXPECT_EQ(brain->GetLiveCamera(), &first);
}

TEST_F(VirtualCameraTest, AZeroBlendCutsAtOnce)
{
    brain->SetBlendSeconds(0.0f);
    Parked("A", {0.0f, 0.0f, 0.0f}, 0.0f, 1);
    // Makes A live, so that the move to B is a real switch that would blend if the time were not
    // zero.
    engine.Frame(Frame);
    Parked("B", {0.0f, 7.0f, 0.0f}, 0.0f, 2);
    engine.Frame(Frame);
    ExpectNear(MainPosition(), {0.0f, 7.0f, 0.0f});
}

TEST_F(VirtualCameraTest, ARigWithoutTargetsStaysWhereItIs)
{
    auto& rig = Parked("Still", {3.0f, 4.0f, 5.0f}, 30.0f, 1);
    engine.RunFrames(20, Frame);
    ExpectNear(rig.GetNode().GetPosition(), {3.0f, 4.0f, 5.0f});
    EXPECT_LT(Angle(rig.GetNode().GetRotation(), EulerToQuat(0.0f, 30.0f, 0.0f)), 0.01f);
}

TEST_F(VirtualCameraTest, ClearedTargetsKeepPositionAndViewDirection)
{
    // Default damping and a target moving 1 unit per frame: the rig may still be catching up when
    // the targets are cleared. It must stop right there and not finish the move.
    auto& rig = Tracking({}, {});
    for (int i = 0; i < 50; ++i)
    {
        target->SetPosition({0.0f, 0.0f, static_cast<float>(i)});
        engine.Frame(Frame);
    }
    rig.SetFollow(nullptr);
    rig.SetLookAt(nullptr);
    const Vec3 position = rig.GetNode().GetPosition();
    const Quat rotation = rig.GetNode().GetRotation();
    const Vec3 mainPosition = MainPosition();

    // The vehicle falls away; the camera does not move or turn.
    for (int i = 0; i < 50; ++i)
    {
        target->SetPosition({static_cast<float>(i), -static_cast<float>(i) * 2.0f, 50.0f});
        engine.Frame(Frame);
    }
    EXPECT_EQ(rig.GetFollow(), nullptr);
    EXPECT_EQ(rig.GetLookAt(), nullptr);
    ExpectNear(rig.GetNode().GetPosition(), position, 1e-5f);
    EXPECT_LT(Angle(rig.GetNode().GetRotation(), rotation), 1e-3f);
    // The main camera is checked as well, since it is what the player sees.
    ExpectNear(MainPosition(), mainPosition, 1e-5f);
}

TEST_F(VirtualCameraTest, ADestroyedTargetReadsAsClearedAndTheRigStays)
{
    SceneObject& car = engine.GetScenes().CreateObject("Car");
    auto& rig = engine.GetScenes().CreateObject("Rig").AddComponent<VirtualCamera>();
    rig.SetFollow(&car.GetNode());
    rig.SetLookAt(&car.GetNode());
    car.GetNode().SetPosition({0.0f, 0.0f, 10.0f});
    engine.RunFrames(10, Frame);
    const Vec3 position = rig.GetNode().GetPosition();

    engine.GetScenes().Destroy(car);
    engine.RunFrames(10, Frame);
    // The rig was given a plain node pointer, and that node is gone by now. Reading it back as
    // null shows that the rig does not hold on to a dead target.
    EXPECT_EQ(rig.GetFollow(), nullptr);
    ExpectNear(rig.GetNode().GetPosition(), position, 1e-5f);
}

// One row of the offset test: how the offset is to be read, and where the camera should end up in
// world space for a target at {10, 1, 5}.
struct OffsetCase
{
    FollowBody::EnBinding binding;
    // In degrees around the vertical axis; 90 turns forward from +Z to +X.
    float targetYaw;
    Vec3 offset;
    Vec3 expected;
};

// For a yaw of 90 the offset {0, 3, -8} becomes 8 units towards -X and 3 up, so 10 - 8 = 2, 1 + 3
// = 4 and z stays 5. With the World binding the yaw plays no part and the offset is simply added.
// Each rig is read after its first frame, so a new rig must take its place at once, without
// damping.
TEST_F(VirtualCameraTest, TheFollowOffsetPlacesTheCameraInTheBindingFrame)
{
    const Vec3 at{10.0f, 1.0f, 5.0f};
    const OffsetCase cases[] = {
        {FollowBody::EnBinding::TargetHeading, 0.0f, {0.0f, 3.0f, -8.0f}, {10.0f, 4.0f, -3.0f}},
        // Turned right by 90 degrees, "behind" is -X and "right" is -Z.
        {FollowBody::EnBinding::TargetHeading, 90.0f, {0.0f, 3.0f, -8.0f}, {2.0f, 4.0f, 5.0f}},
        {FollowBody::EnBinding::TargetHeading, 90.0f, {2.0f, 0.0f, 0.0f}, {10.0f, 1.0f, 3.0f}},
        {FollowBody::EnBinding::World, 90.0f, {2.0f, 3.0f, -8.0f}, {12.0f, 4.0f, -3.0f}},
        {FollowBody::EnBinding::Target, 90.0f, {0.0f, 3.0f, -8.0f}, {2.0f, 4.0f, 5.0f}},
    };
    for (const OffsetCase& c : cases)
    {
        SCOPED_TRACE(testing::Message()
                     << "yaw " << c.targetYaw << " offset " << c.offset.x << "," << c.offset.z);
        target->SetPlacement(at, EulerToQuat(0.0f, c.targetYaw, 0.0f));
        FollowBody body;
        body.binding = c.binding;
        body.followOffset = c.offset;
        auto& rig = Tracking(body, {});
        rig.SetLookAt(nullptr);
        engine.Frame(Frame);
        ExpectNear(rig.GetNode().GetPosition(), c.expected);
        // Takes the rig out of play before the next case adds its own.
        rig.SetIsEnabled(false);
    }
}

TEST_F(VirtualCameraTest, AVerticalTargetKeepsTheLastHeading)
{
    FollowBody body;
    // Without damping the second frame shows the chosen heading directly; otherwise a camera
    // slowly drifting off could still look right.
    body.damping = Vec3{0.0f};
    target->SetRotation(EulerToQuat(0.0f, 90.0f, 0.0f));
    auto& rig = Tracking(body, {});
    rig.SetLookAt(nullptr);
    engine.Frame(Frame);
    // Nose straight up, as at the top of a loop's climb: still behind along -X.
    target->SetRotation(EulerToQuat(-90.0f, 90.0f, 0.0f));
    engine.Frame(Frame);
    ExpectNear(rig.GetNode().GetPosition(), {-8.0f, 3.0f, 0.0f});
}

TEST_F(VirtualCameraTest, ChangingTheFollowOffsetMovesTheCameraSidewaysWithDamping)
{
    FollowBody body;
    body.damping = {0.5f, 0.5f, 0.5f};
    auto& rig = Tracking(body, {});
    engine.Frame(Frame);
    const float before = rig.GetNode().GetPosition().x;

    // Edits the rig's live settings in place, with no setter to call afterwards. The target is not
    // turned, so sideways is world X.
    rig.GetBody()->followOffset.x = 3.0f;
    engine.Frame(Frame);
    const float afterOne = rig.GetNode().GetPosition().x;
    EXPECT_GT(afterOne, before);
    EXPECT_LT(afterOne, before + 3.0f);

    // 100 frames are 2 seconds, four times the damping value, which is enough to settle within the
    // tolerance.
    engine.RunFrames(100, Frame);
    EXPECT_NEAR(rig.GetNode().GetPosition().x, before + 3.0f, 1e-3f);
}

// The wanted position is a fraction of the screen: 0.7 across is pixel 378 of 540, and 0.65 is
// pixel 624 of 960. The tolerance of 0.002 allows about one pixel across and two in height.
TEST_F(VirtualCameraTest, TheAimPlacesTheLookAtTargetAtItsScreenPosition)
{
    const Vec2 screens[] = {{0.5f, 0.5f}, {0.7f, 0.5f}, {0.3f, 0.5f}, {0.5f, 0.65f}, {0.62f, 0.4f}};
    target->SetPosition({0.0f, 0.0f, 20.0f});
    // With no blend the main camera stands exactly where the new rig does, so its projection tests
    // the rig's aim.
    brain->SetBlendSeconds(0.0f);
    for (const Vec2 screen : screens)
    {
        SCOPED_TRACE(testing::Message() << "screen " << screen.x << "," << screen.y);
        ScreenAim aim;
        aim.screenX = screen.x;
        aim.screenY = screen.y;
        auto& rig = Tracking({}, aim);
        engine.Frame(Frame);

        const Vec3 seen = camera->WorldToScreenPoint(target->GetPosition());
        EXPECT_NEAR(seen.x / 540.0f, screen.x, 0.002f);
        EXPECT_NEAR(seen.y / 960.0f, screen.y, 0.002f);
        // A point behind the camera can project to the same x and y, so the depth has to be
        // checked too.
        EXPECT_GT(seen.z, 0.0f);
        // The aim never rolls the view.
        EXPECT_NEAR(camera->GetNode().GetRight().y, 0.0f, 1e-4f);
        rig.SetIsEnabled(false);
        // Runs a frame without this rig, so the next one does not start while it is still live.
        engine.Frame(Frame);
    }
}

TEST_F(VirtualCameraTest, AimDampingTurnsTowardAMovedTargetOverTime)
{
    target->SetPosition({0.0f, 0.0f, 20.0f});
    ScreenAim aim;
    aim.horizontalDamping = 0.5f;
    auto& rig = Tracking({}, aim);
    // With nothing to follow the rig stays in place, so a change on screen comes from turning
    // alone.
    rig.SetFollow(nullptr);
    engine.Frame(Frame);
    ASSERT_NEAR(camera->WorldToScreenPoint(target->GetPosition()).x / 540.0f, 0.5f, 0.002f);

    target->SetPosition(target->GetPosition() + Vec3{3.0f, 0.0f, 0.0f});
    engine.Frame(Frame);
    const float lagging = camera->WorldToScreenPoint(target->GetPosition()).x / 540.0f;
    // The target jumped 3 units to the right at a distance of 20, about 8.5 degrees. After one
    // frame the view must still lag, leaving the target right of centre.
    EXPECT_GT(lagging, 0.51f);
    engine.RunFrames(100, Frame);
    EXPECT_NEAR(camera->WorldToScreenPoint(target->GetPosition()).x / 540.0f, 0.5f, 0.002f);
}

// A target inside the copied template must be swapped for its counterpart in the copy, while one
// outside it must stay the same node. Otherwise each copied rig would follow the template's own
// child.
TEST_F(VirtualCameraTest, ARigCopiedWithItsTargetFollowsTheCopy)
{
    SceneObject& rigTemplate = engine.GetScenes().Templates().CreateObject("Chase Rig");
    SceneObject& dummy = rigTemplate.CreateChild("Dummy");
    auto& source = rigTemplate.AddComponent<VirtualCamera>();
    source.SetFollow(&dummy.GetNode());
    source.SetLookAt(target);

    SceneObject& copy = engine.GetScenes().Instantiate(rigTemplate);
    auto* rig = copy.GetComponent<VirtualCamera>();
    ASSERT_NE(rig, nullptr);
    EXPECT_EQ(rig->GetFollow(), &copy.FindChild("Dummy")->GetNode());
    EXPECT_EQ(rig->GetLookAt(), target);
}

TEST_F(VirtualCameraTest, ScreenPointsRoundTripThroughTheCamera)
{
    // No frame is run, so the brain has no chance to move the camera from this pose.
    camera->GetNode().SetPlacement({1.0f, 2.0f, 3.0f}, EulerToQuat(10.0f, 40.0f, 0.0f));
    const Vec3 world{4.0f, 1.0f, 12.0f};
    const Vec3 screen = camera->WorldToScreenPoint(world);
    // The screen point carries depth in z, and that is what allows a single world point to be
    // recovered from it.
    ExpectNear(camera->ScreenToWorldPoint(screen), world, 1e-3f);
}

} // namespace
} // namespace fr
