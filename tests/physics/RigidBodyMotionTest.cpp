/*
 * Runs bodies for a known number of steps and compares the outcome with values worked out from
 * mass, speed and time. A test sets up a body, uses a StepHook where it must be pushed or steered
 * during the run, and reads node and body afterwards. The parameterised suites keep inputs and
 * expected results together in small case structs. The last part records a whole drive twice and
 * demands identical bits, so a step that depends on anything left over from an earlier run shows
 * up there.
 */
#include "PhysicsFixture.h"

#include <cstring>

namespace fr::testing
{
namespace
{

using RigidBodyMotionTest = PhysicsFixture;

// One drop onto the floor. The step count is part of the case because a tilted box tumbles before
// it settles and needs longer than a flat one.
struct DropCase
{
    const char* name;
    Vec3 euler;
    int steps;
};

class BoxOnMeshFloorTest : public PhysicsFixture, public ::testing::WithParamInterface<DropCase>
{
};

TEST_P(BoxOnMeshFloorTest, ComesToRestOnTheFloor)
{
    AddFloor();
    SceneObject& box = AddBox("Box", {0.3f, 3.0f, -0.2f});
    box.GetNode().SetEulerAngles(GetParam().euler);
    RunSteps(GetParam().steps);

    auto& body = *box.GetComponent<RigidBody>();
    // Resting on any face of a unit cube puts its centre half a unit above the floor.
    EXPECT_NEAR(box.GetNode().GetPosition().y, 0.5f, 0.03f);
    EXPECT_LT(glm::length(body.GetVelocity()), 0.05f);
    EXPECT_LT(glm::length(body.GetAngularVelocity()), 0.05f);
    // At rest on a face, one local axis is vertical and the other two are level, so the sum is 1 +
    // 0 + 0. Any other pose gives more: balanced on an edge at 45 degrees it would be about 0.71 +
    // 0.71 = 1.41. The sum does not depend on which face is down.
    EXPECT_NEAR(glm::abs(glm::dot(box.GetNode().GetUp(), Axis::Up)) +
                    glm::abs(glm::dot(box.GetNode().GetRight(), Axis::Up)) +
                    glm::abs(glm::dot(box.GetNode().GetForward(), Axis::Up)),
                1.0f, 0.02f);
}

// The last argument turns a case into its test name; gtest needs these names to be unique within
// the suite and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Drops, BoxOnMeshFloorTest,
                         ::testing::Values(DropCase{"Flat", {0.0f, 0.0f, 0.0f}, 150},
                                           DropCase{"Tilted", {30.0f, 20.0f, 25.0f}, 400}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RigidBodyMotionTest, VelocitySetEveryStepIsMovedWithWhileGravityKeepsTheVertical)
{
    SceneObject& box = AddBox("Car", {0.0f, 50.0f, 0.0f});
    auto& body = *box.GetComponent<RigidBody>();
    box.AddComponent<StepHook>(
        [&body]
        {
            // The vertical speed is read back and passed on unchanged. Writing a constant there
            // would wipe out what gravity has added in the steps before.
            const Vec3 v = body.GetVelocity();
            body.SetVelocity({3.0f, v.y, -2.0f});
        });
    RunSteps(50);

    const Vec3 position = box.GetNode().GetPosition();
    // 50 steps of 0.02 make one second, so the distance travelled equals the speed set: 3 along x
    // and -2 along z.
    EXPECT_NEAR(position.x, 3.0f, 1e-3f);
    EXPECT_NEAR(position.z, -2.0f, 1e-3f);
    EXPECT_NEAR(body.GetVelocity().y, -9.81f * 50 * Step, 1e-3f);
    // One second of free fall covers about 4.9 units; the bound of 4 leaves room for how the steps
    // add it up.
    EXPECT_LT(position.y, 50.0f - 4.0f);
}

TEST_F(RigidBodyMotionTest, SleepingNeverStopsABodyDrivenEveryStep)
{
    // 40 cells reach 20 units to each side, so the drive of about 8 units stays on the floor.
    AddFloor("Floor", 40);
    SceneObject& box = AddBox("Car", {0.0f, 0.6f, 0.0f});
    auto& body = *box.GetComponent<RigidBody>();
    RunSteps(250);
    // The rest of the test means something only if the body really starts asleep, so this stops
    // the test instead of just noting a failure.
    ASSERT_TRUE(body.IsSleeping());

    bool isDriving = true;
    box.AddComponent<StepHook>(
        [&]
        {
            if (isDriving)
            {
                body.SetVelocity({0.0f, body.GetVelocity().y, 4.0f});
            }
        });
    // Measured after the settling phase, so that any small shift while landing does not count as
    // distance driven.
    const float startZ = box.GetNode().GetPosition().z;
    RunSteps(100);
    // Friction takes a little of each step's speed before the game sets it again.
    const float travelled = box.GetNode().GetPosition().z - startZ;
    // 4 units per second over 100 steps of 0.02 is 8 units. Friction may cost up to 5 percent, so
    // the distance must lie between 7.6 and 8, with a small allowance for rounding on the upper
    // side.
    EXPECT_GT(travelled, 0.95f * 4.0f * 100 * Step);
    EXPECT_LE(travelled, 4.0f * 100 * Step + 1e-3f);
    EXPECT_NEAR(box.GetNode().GetPosition().y, 0.5f, 0.03f);
    EXPECT_FALSE(body.IsSleeping());
}

// The flags passed to the body next to what they should mean for each axis. The two masks are
// indexed x, y, z and are compared one axis at a time.
struct FreezeCase
{
    const char* name;
    std::uint32_t constraints;
    glm::bvec3 isPositionFrozen;
    glm::bvec3 isRotationFrozen;
};

class FreezeTest : public PhysicsFixture, public ::testing::WithParamInterface<FreezeCase>
{
};

TEST_P(FreezeTest, FrozenAxesHoldWhileTheOthersMove)
{
    const FreezeCase& c = GetParam();
    const Vec3 start{1.0f, 20.0f, -2.0f};
    // Three different side lengths give the box a different moment of inertia about each axis, so
    // its spin axes are not interchangeable as they would be for a cube.
    SceneObject& box = AddBox("Box", start, 1.0f, {1.0f, 0.5f, 2.0f});
    auto& body = *box.GetComponent<RigidBody>();
    body.SetConstraints(c.constraints);
    body.SetVelocity({1.0f, 2.0f, 3.0f});
    body.SetAngularVelocity({1.0f, 2.0f, 3.0f});
    RunSteps(50);

    const Vec3 position = box.GetNode().GetPosition();
    const Vec3 angular = body.GetAngularVelocity();
    for (int axis = 0; axis < 3; ++axis)
    {
        SCOPED_TRACE(axis);
        if (c.isPositionFrozen[axis])
        {
            // Exact equality is meant: a frozen axis may not drift even by a rounding error.
            EXPECT_EQ(position[axis], start[axis]);
        }
        else
        {
            // In the one second that is run, x and z move by roughly 1 and 3. On y the start speed
            // of 2 is overtaken by gravity, about 2 - 4.9 = -2.9, so a free axis clears 0.5
            // easily.
            EXPECT_GT(std::abs(position[axis] - start[axis]), 0.5f);
        }
        if (c.isRotationFrozen[axis])
        {
            EXPECT_EQ(angular[axis], 0.0f);
        }
        else
        {
            EXPECT_NE(angular[axis], 0.0f);
        }
    }
    // Only with all three axes frozen must the orientation stay at the identity; with one frozen,
    // the others still turn the box.
    if (glm::all(c.isRotationFrozen))
    {
        EXPECT_FLOAT_EQ(Angle(box.GetNode().GetRotation(), QuatIdentity), 0.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Constraints, FreezeTest,
    ::testing::Values(
        FreezeCase{"PositionY", RigidBody::FreezePositionY, {false, true, false}, {false, false, false}},
        FreezeCase{"PositionXZ",
                   RigidBody::FreezePositionX | RigidBody::FreezePositionZ,
                   {true, false, true},
                   {false, false, false}},
        FreezeCase{"RotationY", RigidBody::FreezeRotationY, {false, false, false}, {false, true, false}},
        FreezeCase{"Rotation", RigidBody::FreezeRotation, {false, false, false}, {true, true, true}},
        FreezeCase{"All", RigidBody::FreezeAll, {true, true, true}, {true, true, true}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RigidBodyMotionTest, FreezingAllStopsAMovingBodyWhereItIs)
{
    SceneObject& box = AddBox("Car", {0.0f, 10.0f, 0.0f});
    auto& body = *box.GetComponent<RigidBody>();
    body.SetVelocity({0.0f, -3.0f, 8.0f});
    RunSteps(10);
    body.SetConstraints(RigidBody::FreezeAll);
    // Read after freezing and before the next step, so a single step of leftover motion would
    // already break the exact comparison below.
    const Vec3 stopped = box.GetNode().GetPosition();
    RunSteps(20);
    EXPECT_EQ(box.GetNode().GetPosition(), stopped);
    body.SetConstraints(RigidBody::None);
    RunSteps(5);
    // Gravity has to act again once the constraints are lifted, which also shows that the body was
    // not left stuck.
    EXPECT_LT(box.GetNode().GetPosition().y, stopped.y);
}

struct TurnCase
{
    const char* name;
    float maxAngularVelocity;
    Vec3 angularVelocity;
    float expectedSpeed;
};

class MaxAngularVelocityTest : public PhysicsFixture, public ::testing::WithParamInterface<TurnCase>
{
};

TEST_P(MaxAngularVelocityTest, TurnRateIsClampedAfterEachStep)
{
    const TurnCase& c = GetParam();
    SceneObject& box = AddBox("Car", {0.0f, 5.0f, 0.0f});
    auto& body = *box.GetComponent<RigidBody>();
    body.SetIsUseGravity(false);
    // Without drag the case below the limit must keep its speed of 3, and the clamped ones end on
    // the limit itself.
    body.SetAngularDrag(0.0f);
    body.SetMaxAngularVelocity(c.maxAngularVelocity);
    body.SetAngularVelocity(c.angularVelocity);
    RunSteps(1);
    const Vec3 after = body.GetAngularVelocity();
    EXPECT_NEAR(glm::length(after), c.expectedSpeed, 1e-4f);
    // Clamping shortens the vector and keeps its direction: {3, 0, 4} has length 5 and becomes
    // {1.2, 0, 1.6} at a limit of 2. Clamping each component alone would give {2, 0, 2}, which
    // this check rejects.
    EXPECT_GT(glm::dot(glm::normalize(after), glm::normalize(c.angularVelocity)), 0.999f);
}

INSTANTIATE_TEST_SUITE_P(Limits, MaxAngularVelocityTest,
                         ::testing::Values(TurnCase{"Clamped", 1.0f, {0.0f, 10.0f, 0.0f}, 1.0f},
                                           TurnCase{"ClampedDiagonal", 2.0f, {3.0f, 0.0f, 4.0f}, 2.0f},
                                           TurnCase{"BelowLimit", 7.0f, {0.0f, 3.0f, 0.0f}, 3.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RigidBodyMotionTest, ContinuousTorqueNeverSpinsPastTheLimit)
{
    SceneObject& box = AddBox("Car", {0.0f, 5.0f, 0.0f});
    auto& body = *box.GetComponent<RigidBody>();
    body.SetIsUseGravity(false);
    body.SetAngularDrag(0.0f);
    body.SetMaxAngularVelocity(1.0f);
    float fastest = 0.0f;
    box.AddComponent<StepHook>(
        [&]
        {
            // The hook runs ahead of the world's step, so this reads the speed the previous step
            // left behind, before the new torque is added.
            fastest = std::max(fastest, glm::length(body.GetAngularVelocity()));
            // An acceleration of 100 adds 100 * 0.02 = 2 per step, twice the limit, so the very
            // first step already has to be clamped.
            body.AddTorque({0.0f, 100.0f, 0.0f}, RigidBody::EnForceMode::Acceleration);
        });
    RunSteps(30);
    EXPECT_NEAR(fastest, 1.0f, 1e-4f);
}

struct ForceCase
{
    const char* name;
    float mass;
    RigidBody::EnForceMode mode;
    float expectedSpeedChange;
};

class ForceModeTest : public PhysicsFixture, public ::testing::WithParamInterface<ForceCase>
{
};

TEST_P(ForceModeTest, OneStepOfPushChangesTheVelocityBy)
{
    const ForceCase& c = GetParam();
    SceneObject& box = AddBox("Car", {0.0f, 5.0f, 0.0f}, c.mass);
    auto& body = *box.GetComponent<RigidBody>();
    body.SetIsUseGravity(false);
    bool isPushing = true;
    box.AddComponent<StepHook>(
        [&]
        {
            if (isPushing)
            {
                // The push is given once although three steps run. A force that stayed on for
                // later steps would raise the speed beyond the expected value.
                body.AddForce({0.0f, 0.0f, 38.0f}, c.mode);
                isPushing = false;
            }
        });
    RunSteps(3);
    EXPECT_NEAR(body.GetVelocity().z, c.expectedSpeedChange, 1e-4f);
    EXPECT_EQ(body.GetVelocity().x, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ForceModeTest,
    ::testing::Values(
        ForceCase{"AccelerationMass1", 1.0f, RigidBody::EnForceMode::Acceleration, 38.0f * 0.02f},
        ForceCase{"AccelerationMass10", 10.0f, RigidBody::EnForceMode::Acceleration, 38.0f * 0.02f},
        ForceCase{"ForceMass10", 10.0f, RigidBody::EnForceMode::Force, 3.8f * 0.02f},
        ForceCase{"VelocityChangeMass10", 10.0f, RigidBody::EnForceMode::VelocityChange, 38.0f},
        ForceCase{"ImpulseMass10", 10.0f, RigidBody::EnForceMode::Impulse, 3.8f}),
    [](const auto& info) { return std::string(info.param.name); });

// A drive over a mesh with a push, steering by velocity, a landing and a bump into a box.
std::vector<float> RecordRun()
{
    // The engine is local, so each call starts from a fresh world and nothing carries over between
    // the two recordings.
    Engine engine;
    engine.AddModule<PhysicsWorld>();
    SceneManager& scenes = engine.GetScenes();
    SceneObject& floor = scenes.CreateObject("Floor");
    floor.AddComponent<MeshCollider>(MakeGrid(30));
    SceneObject& crate = scenes.CreateObject("Crate");
    crate.GetNode().SetPosition({1.0f, 0.5f, 6.0f});
    crate.AddComponent<BoxCollider>();
    crate.AddComponent<RigidBody>(0.5f);
    SceneObject& car = scenes.CreateObject("Car");
    car.GetNode().SetPlacement({0.0f, 2.0f, 0.0f}, EulerToQuat(5.0f, 10.0f, 3.0f));
    car.AddComponent<BoxCollider>(Vec3(1.0f, 0.5f, 2.0f));
    auto& body = car.AddComponent<RigidBody>(2.0f);
    int step = 0;
    car.AddComponent<StepHook>(
        [&]
        {
            // The counter goes up before it is tested, so hook calls 1 to 19 push and call 20
            // onward steers by velocity.
            ++step;
            if (step < 20)
            {
                body.AddForce({0.0f, 0.0f, 38.0f}, RigidBody::EnForceMode::Acceleration);
            }
            else
            {
                body.SetVelocity({std::sin(static_cast<float>(step) * 0.1f), body.GetVelocity().y, 5.0f});
            }
        });
    std::vector<float> trace;
    for (int i = 0; i < 200; ++i)
    {
        engine.Frame(0.02f);
        for (const SceneObject* object : {&car, &crate})
        {
            const Vec3 p = object->GetNode().GetPosition();
            const Quat q = object->GetNode().GetRotation();
            // Seven floats per object, car before crate, make 14 per frame and 2800 in all. The
            // car's z in the last frame is therefore the twelfth value from the end, so a change
            // to this layout must be carried over to the test that reads it.
            trace.insert(trace.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
        }
    }
    return trace;
}

TEST(PhysicsRepeatTest, SameInputsGiveTheSameTrajectoryBitForBit)
{
    const std::vector<float> first = RecordRun();
    const std::vector<float> second = RecordRun();
    ASSERT_EQ(first.size(), second.size());
    // Comparing bytes is stricter than comparing floats: it tells 0 from -0, and a NaN with the
    // same bits counts as equal.
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
    // The run did go somewhere: the car drove off and the crate was hit.
    EXPECT_GT(first[first.size() - 12], 5.0f);
}

} // namespace
} // namespace fr::testing
