/*
 * Checks what rays report against scenes whose hit points can be worked out by hand. StackTest
 * lays four colliders under one vertical ray and compares names, distances, points, normals and
 * the owning body; the remaining test moves a trigger between casts. No physics steps are run
 * here, so the queries must see objects where they were just placed.
 */
#include "PhysicsFixture.h"

namespace fr::testing
{
namespace
{

using RaycastTest = PhysicsFixture;

std::vector<std::string> NamesOf(const std::vector<RaycastHit>& hits)
{
    std::vector<std::string> names;
    for (const RaycastHit& hit : hits)
    {
        names.push_back(hit.object->GetName());
    }
    return names;
}

class StackTest : public PhysicsFixture, public ::testing::WithParamInterface<bool>
{
protected:
    // From the top: a static box, a floating body with its collider on a child, a coin trigger
    // and a mesh floor whose triangles all meet under the ray.
    void SetUp() override
    {
        SceneObject& top = scenes.CreateObject("Top");
        top.GetNode().SetPosition({0.0f, 6.0f, 0.0f});
        top.AddComponent<BoxCollider>();

        SceneObject& middle = scenes.CreateObject("Middle");
        middle.GetNode().SetPosition({0.0f, 4.0f, 0.0f});
        middle.AddComponent<RigidBody>().SetIsUseGravity(false);
        middle.CreateChild("Middle Shell").AddComponent<BoxCollider>();

        SceneObject& coin = scenes.CreateObject("Coin");
        coin.GetNode().SetPosition({0.0f, 2.0f, 0.0f});
        coin.AddComponent<SphereCollider>(0.5f).SetIsTrigger(true);

        // With 20 cells the grid has a vertex exactly at the origin, shared by six triangles, yet
        // the ray has to report this floor once.
        AddFloor("Bottom");
    }
};

TEST_P(StackTest, AllHitsDownThroughTheStackComeNearestFirstOncePerCollider)
{
    const bool isIncludeTriggers = GetParam();
    const std::vector<RaycastHit> hits =
        physics.RaycastAll({0.0f, 10.0f, 0.0f}, -Axis::Up, 20.0f, isIncludeTriggers);

    std::vector<std::string> expected{"Top", "Middle Shell", "Coin", "Bottom"};
    // The ray starts at y = 10, so a distance is 10 minus the height of the surface: 6.5 for Top,
    // 4.5 for the shell, 2.5 for the coin and 0 for the floor.
    std::vector<float> distances{3.5f, 5.5f, 7.5f, 10.0f};
    if (!isIncludeTriggers)
    {
        // Index 2 is the coin in both lists, and erasing it from both keeps names and distances
        // paired.
        expected.erase(expected.begin() + 2);
        distances.erase(distances.begin() + 2);
    }
    ASSERT_EQ(NamesOf(hits), expected);
    for (std::size_t i = 0; i < hits.size(); ++i)
    {
        EXPECT_NEAR(hits[i].distance, distances[i], 1e-3f);
        EXPECT_NEAR(hits[i].point.y, 10.0f - distances[i], 1e-3f);
        EXPECT_GT(hits[i].normal.y, 0.99f);
    }
    // The hit object is the child that carries the collider, while the body is the one on its
    // parent. Without a body, as for Top, the attached object is the hit object itself.
    EXPECT_EQ(hits[1].rigidBody, scenes.FindObject("Middle")->GetComponent<RigidBody>());
    EXPECT_EQ(hits[1].GetAttachedObject().GetName(), "Middle");
    EXPECT_EQ(hits[0].rigidBody, nullptr);
    EXPECT_EQ(hits[0].GetAttachedObject().GetName(), "Top");
}

INSTANTIATE_TEST_SUITE_P(Triggers, StackTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "WithTriggers" : "WithoutTriggers"; });

TEST_F(StackTest, NearestHitAndRaysThatMeetNothing)
{
    // The direction is three units long on purpose of the check: a ray direction need not be
    // normalised.
    const auto nearest = physics.Raycast({0.0f, 10.0f, 0.0f}, {0.0f, -3.0f, 0.0f});
    ASSERT_TRUE(nearest.has_value());
    EXPECT_EQ(nearest->object->GetName(), "Top");
    EXPECT_FALSE(physics.Raycast({0.0f, 10.0f, 0.0f}, Axis::Up).has_value());
    EXPECT_FALSE(physics.Raycast({0.0f, 10.0f, 0.0f}, -Axis::Up, 3.0f).has_value()); // stops short of Top
    // A zero direction gives an empty result, not a hit or an error.
    EXPECT_TRUE(physics.RaycastAll({0.0f, 10.0f, 0.0f}, Vec3(0.0f)).empty());
}

TEST_F(RaycastTest, MovingAStaticTriggerByItsNodeMovesWhereItIsHit)
{
    SceneObject& holder = scenes.CreateObject("Holder");
    SceneObject& coin = holder.CreateChild("Coin");
    coin.AddComponent<SphereCollider>(0.5f).SetIsTrigger(true);
    const auto hitsAt = [this](float x)
    {
        return NamesOf(physics.RaycastAll({x, 5.0f, 0.0f}, -Axis::Up, 10.0f));
    };
    ASSERT_EQ(hitsAt(0.0f), (std::vector<std::string>{"Coin"}));

    coin.GetNode().SetPosition({5.0f, 0.0f, 0.0f}); // its own node, no step in between
    EXPECT_TRUE(hitsAt(0.0f).empty());
    EXPECT_EQ(hitsAt(5.0f), (std::vector<std::string>{"Coin"}));

    // The coin keeps its local x of 5 under the holder, so moving the holder to -5 brings the coin
    // to 0 in the world.
    holder.GetNode().SetPosition({-5.0f, 0.0f, 0.0f}); // its parent's node
    EXPECT_TRUE(hitsAt(5.0f).empty());
    EXPECT_EQ(hitsAt(0.0f), (std::vector<std::string>{"Coin"}));
    const auto hit = physics.Raycast({0.0f, 5.0f, 0.0f}, -Axis::Up);
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->point.y, 0.5f, 1e-3f);
}

} // namespace
} // namespace fr::testing
