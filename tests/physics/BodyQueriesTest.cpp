#include "PhysicsFixture.h"

namespace fr::testing
{
namespace
{

class BodyQueriesTest : public PhysicsFixture
{
protected:
    // A static wall whose face toward -Z stands at z = 5, and a coin volume in front of it.
    void AddWallAndCoin()
    {
        SceneObject& wall = scenes.CreateObject("Wall");
        wall.GetNode().SetPosition({0.0f, 0.0f, 5.5f});
        wall.AddComponent<BoxCollider>(Vec3(10.0f, 4.0f, 1.0f));
        SceneObject& coin = scenes.CreateObject("Coin");
        coin.GetNode().SetPosition({0.0f, 0.5f, 2.0f});
        coin.AddComponent<SphereCollider>(0.5f).SetIsTrigger(true);
    }
};

// A box resting on the floor touches it with normals pointing up from the floor into the box;
// a box in the air touches nothing.
TEST_F(BodyQueriesTest, ContactsOfABodyAreWhatItRestsOnWithNormalsTowardIt)
{
    AddFloor();
    RigidBody& resting = *AddBox("Resting", {0.0f, 0.5f, 0.0f}).GetComponent<RigidBody>();
    RigidBody& flying = *AddBox("Flying", {5.0f, 5.0f, 0.0f}).GetComponent<RigidBody>();
    flying.SetIsUseGravity(false);
    RunSteps(10);
    const std::vector<PhysicsWorld::BodyContact> contacts = physics.ContactsOf(resting);
    ASSERT_FALSE(contacts.empty());
    for (const PhysicsWorld::BodyContact& touch : contacts)
    {
        EXPECT_EQ(touch.other->GetName(), "Floor");
        EXPECT_GT(touch.contact.normal.y, 0.99f);
    }
    EXPECT_TRUE(physics.ContactsOf(flying).empty());
}

// Swept toward a wall, a body stops at its face: the nearest solid, not a trigger on the way,
// with the face's normal turned back toward the body; swept away or too short, nothing.
TEST_F(BodyQueriesTest, ASweepMeetsTheNearestSolidFaceAndLeavesTriggersOut)
{
    AddWallAndCoin();
    RigidBody& body = *AddBox("Mover", {0.0f, 0.5f, 0.0f}).GetComponent<RigidBody>();
    body.SetIsUseGravity(false);
    const std::optional<RaycastHit> hit = physics.SweepBody(body, {0.0f, 0.0f, 10.0f});
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->object->GetName(), "Wall");
    EXPECT_NEAR(hit->distance, 4.5f, 0.05f) << "the box's front face meets the wall's at z = 5";
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);
    EXPECT_FALSE(physics.SweepBody(body, {0.0f, 0.0f, 4.0f}).has_value());
    EXPECT_FALSE(physics.SweepBody(body, {0.0f, 0.0f, -10.0f}).has_value());
}

} // namespace
} // namespace fr::testing
