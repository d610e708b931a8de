/*
 * Checks colliders from creation to removal: copied from templates, moved between parents, given
 * unusable meshes, used as sprung wheels, drawn as debug lines and mirrored by scale. The tests
 * build a scene with the fixture's helpers, let physics steps pass and then read the outcome from
 * raycasts, positions and counts. Destroyed objects leave the counts only once a step has been
 * run.
 */
#include "PhysicsFixture.h"
#include "engine/core/Log.h"
#include "engine/physics/WheelCollider.h"

#include <cmath>
#include <set>

namespace fr::testing
{
namespace
{

using ColliderLifecycleTest = PhysicsFixture;

// Looks straight down for 20 units and names the first object met, triggers included.
std::string NearestName(PhysicsWorld& physics, Vec3 from)
{
    const auto hit = physics.Raycast(from, -Axis::Up, 20.0f);
    return hit ? hit->object->GetName() : std::string("nothing");
}

TEST_F(ColliderLifecycleTest, TemplateCopiesShareOneMeshShapeAndCollideWhereTheyStand)
{
    SceneObject& piece = scenes.Templates().CreateObject("Piece");
    piece.AddComponent<MeshCollider>(MakeGrid(10));
    // The coin's top is at height 1.5, above the mesh, so a ray down the middle of a copy meets it
    // first.
    piece.CreateChild("Coin").AddComponent<SphereCollider>(0.5f).SetIsTrigger(true);
    piece.FindChild("Coin")->GetNode().SetLocalPosition({0.0f, 1.0f, 0.0f});

    std::vector<SceneObject*> copies;
    for (const float x : {0.0f, 30.0f, 60.0f})
    {
        copies.push_back(&scenes.Instantiate(piece, {x, 0.0f, 0.0f}, QuatIdentity));
    }
    EXPECT_EQ(NearestName(physics, {30.0f, 5.0f, 0.0f}), "Coin");
    EXPECT_EQ(NearestName(physics, {63.0f, 5.0f, 2.0f}), "Piece");
    EXPECT_EQ(NearestName(physics, {15.0f, 5.0f, 0.0f}), "nothing");
    // Three copies use one mesh and so one shape, while the six colliders are a mesh and a sphere
    // for each copy. The template's own colliders are not counted.
    EXPECT_EQ(physics.GetMeshShapeCount(), 1);
    EXPECT_EQ(physics.GetColliderCount(), 6);

    for (SceneObject* copy : copies)
    {
        scenes.Destroy(*copy);
    }
    RunSteps(1);
    EXPECT_EQ(physics.GetColliderCount(), 0);
    EXPECT_EQ(physics.GetMeshShapeCount(), 1) << "kept for the next copy while the template lives";

    scenes.Destroy(piece);
    RunSteps(1);
    EXPECT_EQ(physics.GetMeshShapeCount(), 0) << "dropped once nothing else holds the mesh";
}

TEST_F(ColliderLifecycleTest, ReparentingMovesAColliderIntoAndOutOfABody)
{
    SceneObject& car = AddBox("Car", {0.0f, 10.0f, 0.0f});
    SceneObject& crate = scenes.CreateObject("Crate");
    crate.GetNode().SetPosition({3.0f, 10.0f, 0.0f});
    crate.AddComponent<BoxCollider>();
    RunSteps(10);
    EXPECT_EQ(crate.GetNode().GetPosition().y, 10.0f); // static, it stays

    // The crate has no body of its own, so as a child its collider becomes part of the car's body.
    crate.SetParent(&car);
    EXPECT_EQ(crate.GetComponent<BoxCollider>()->GetAttachedRigidBody(), car.GetComponent<RigidBody>());
    RunSteps(10);
    // The car has been falling for ten steps when it takes the crate, at about 2 units per second.
    // Ten more steps of 0.02 s lower both by about 0.6, so the crate ends near 9.4.
    const float carriedY = crate.GetNode().GetPosition().y;
    EXPECT_LT(carriedY, 9.5f); // falls with the car now
    const auto hit = physics.Raycast({3.0f, 20.0f, 0.0f}, -Axis::Up);
    ASSERT_TRUE(hit.has_value());
    // The hit names the object that owns the collider and, separately, the body it belongs to.
    EXPECT_EQ(hit->object, &crate);
    EXPECT_EQ(hit->rigidBody, car.GetComponent<RigidBody>());

    crate.SetParent(nullptr);
    EXPECT_EQ(crate.GetComponent<BoxCollider>()->GetAttachedRigidBody(), nullptr);
    RunSteps(10);
    // Without a body the crate is static again and stays exactly where it was let go.
    EXPECT_EQ(crate.GetNode().GetPosition().y, carriedY);
}

TEST_F(ColliderLifecycleTest, BadMeshDataIsReportedAndCollidesWithNothing)
{
    LogCapture log;
    auto broken = std::make_shared<TriangleMeshData>();
    broken->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
    // Three vertices allow indices 0 to 2. The 7 is at position 2 of the list, which is what the
    // message reports.
    broken->indices = {0, 1, 7};
    scenes.CreateObject("Broken").AddComponent<MeshCollider>(broken);
    scenes.CreateObject("Empty").AddComponent<MeshCollider>();
    // Stands above the broken triangle, so it would land there if the mesh had been accepted.
    SceneObject& box = AddBox("Box", {0.2f, 2.0f, 0.2f});
    RunSteps(50);
    EXPECT_TRUE(log.Contains("mesh collider on Broken is left out: index 2 points at vertex 7 of 3"));
    EXPECT_TRUE(log.Contains("mesh collider on Empty has no mesh"));
    EXPECT_LT(box.GetNode().GetPosition().y, 0.0f); // fell through where the floor would be
}

TEST_F(ColliderLifecycleTest, WheelFindsTheGroundUnderItsTyre)
{
    AddFloor("Road");
    SceneObject& wheel = scenes.CreateObject("Wheel");
    auto& collider = wheel.AddComponent<WheelCollider>(0.3f);
    collider.SetSuspensionDistance(0.2f);

    // Fully extended, the tyre reaches 0.2 + 0.3 = 0.5 below the node. The node is 0.4 above the
    // road, so the spring is pressed in by 0.1.
    wheel.GetNode().SetPosition({1.0f, 0.4f, 1.0f});
    RunSteps(1);
    ASSERT_TRUE(collider.IsGrounded());
    EXPECT_EQ(collider.GetGroundHit()->object->GetName(), "Road");
    EXPECT_NEAR(collider.GetGroundHit()->compression, 0.1f, 1e-4f);
    EXPECT_NEAR(collider.GetContactPosition().y, 0.1f, 1e-5f);

    // At height 1.0 the road is beyond that reach of 0.5.
    wheel.GetNode().SetPosition({1.0f, 1.0f, 1.0f});
    RunSteps(1);
    EXPECT_FALSE(collider.IsGrounded());
}

TEST_F(ColliderLifecycleTest, SprungWheelsCarryTheirBodyAboveTheRoad)
{
    AddFloor("Road");
    SceneObject& car = AddBox("Car", {0.0f, 0.7f, 0.0f}, 1.0f, {1.0f, 0.5f, 2.0f});
    for (const Vec3 at :
         {Vec3(-0.5f, 0.0f, -0.8f), Vec3(0.5f, 0.0f, -0.8f), Vec3(-0.5f, 0.0f, 0.8f), Vec3(0.5f, 0.0f, 0.8f)})
    {
        // As children of the car the wheels push on its body, one near each corner.
        SceneObject& wheel = car.CreateChild("Wheel");
        wheel.GetNode().SetLocalPosition(at);
        auto& collider = wheel.AddComponent<WheelCollider>(0.3f);
        collider.SetSpring(100.0f);
        collider.SetDamper(10.0f);
    }
    // Gives the damped springs time to settle. The compression is about 0.025, so the body should
    // rest near 0.575.
    RunSteps(200);
    // Each spring carries a quarter of the weight: 9.81 / 4 / 100 units of compression.
    EXPECT_NEAR(car.GetNode().GetPosition().y, 0.6f - 9.81f / 400.0f, 0.01f);
    for (const WheelCollider* wheel : car.GetComponentsInChildren<WheelCollider>())
    {
        EXPECT_TRUE(wheel->IsGrounded());
    }
}

TEST_F(ColliderLifecycleTest, DebugLinesOutlineEveryKindInItsOwnColour)
{
    AddFloor("Road", 2);
    AddBox("Car", {0.0f, 3.0f, 0.0f});
    // The coin and the wheel stay near the origin, well below the car, so they do not affect the
    // highest line.
    scenes.CreateObject("Coin").AddComponent<SphereCollider>().SetIsTrigger(true);
    scenes.CreateObject("Wheel").AddComponent<WheelCollider>();
    PhysicsDebugLines lines;
    physics.BuildDebugLines(lines);

    std::set<std::tuple<float, float, float>> colours;
    float highest = -100.0f;
    for (const PhysicsDebugLines::Line& line : lines.lines)
    {
        colours.insert({line.color.r, line.color.g, line.color.b});
        highest = std::max({highest, line.from.y, line.to.y});
    }
    EXPECT_EQ(colours.size(), 4u);     // road, body, trigger, wheel
    EXPECT_NEAR(highest, 3.5f, 0.05f); // the top of the car
}

class MirroredMeshTest : public PhysicsFixture, public ::testing::WithParamInterface<float>
{
};

// A left-hand course piece is often the right-hand one mirrored by its node's scale.
TEST_P(MirroredMeshTest, ABodyDrivesSmoothlyOverAPieceMirroredOrNot)
{
    const float mirror = GetParam();
    auto bumpy = MakeGrid(100);
    for (Vec3& v : bumpy->vertices)
    {
        // Rises toward +x, so the mirror image rises toward -x.
        v.y = 0.5f * std::sin(v.z * 0.05f) + 0.02f * v.x;
    }
    SceneObject& piece = scenes.CreateObject("Piece");
    piece.GetNode().SetLocalScale({mirror, 1.0f, 1.0f});
    piece.AddComponent<MeshCollider>(bumpy);
    // The slope of 0.02 over 10 units gives a rise of 0.2, or -0.2 when mirrored.
    const float expectedRise = 0.02f * 10.0f * mirror;
    const auto heightAt = [this](float x)
    {
        // The hit is used unchecked, so x must lie over the piece.
        return physics.Raycast({x, 10.0f, 0.0f}, -Axis::Up)->point.y;
    };
    EXPECT_NEAR(heightAt(10.0f) - heightAt(0.0f), expectedRise, 1e-3f);

    SceneObject& car = AddBox("Car", {0.0f, 1.0f, -40.0f}, 1.0f, {1.0f, 0.5f, 2.0f});
    auto& body = *car.GetComponent<RigidBody>();
    float steepest = 0.0f;
    float fastestRise = 0.0f;
    int step = 0;
    car.AddComponent<StepHook>(
        [&]
        {
            // The first 30 steps are left out, since the car starts above the surface and its
            // landing would count as a jolt.
            if (++step > 30)
            {
                steepest = std::max(steepest, Angle(car.GetNode().GetUp(), Axis::Up));
                fastestRise = std::max(fastestRise, std::abs(body.GetVelocity().y));
            }
            // Only the forward and sideways speeds are forced; the vertical one is kept so that
            // gravity and bumps still show in it.
            body.SetVelocity({0.0f, body.GetVelocity().y, 20.0f});
        });
    RunSteps(200);
    // 200 steps of 0.02 s at speed 20 cover 80 units, from -40 to about 40; a car caught on an
    // edge would fall short.
    EXPECT_GT(car.GetNode().GetPosition().z, 35.0f);
    EXPECT_LT(steepest, 5.0f);
    // The wave is at most 0.5 * 0.05 = 0.025 steep along z, which at speed 20 means a vertical
    // speed of 0.5. More than twice that would be a bump the surface does not have.
    EXPECT_LT(fastestRise, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Scales, MirroredMeshTest, ::testing::Values(1.0f, -1.0f),
                         [](const auto& info) { return info.param > 0.0f ? "AsBuilt" : "Mirrored"; });

} // namespace
} // namespace fr::testing
