/*
 * Checks the parts CourseKit supplies: the ground, the goal volume, the walls, the coin and the
 * piece templates. Some tests ask the kit directly and look at components, while others build a
 * course first so that its colliders and tags can be found in the running scene. Sharing is tested
 * by comparing mesh and material pointers, not their contents.
 */
#include "course/CourseFixture.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/course/CollectablesCtrl.h"

namespace fr::test
{
namespace
{

using CourseKitTest = CourseFixture;

TEST_F(CourseKitTest, TheGroundLiesFarBelowAndIsTaggedGround)
{
    Kit().CreateGround(m_Engine.GetScenes().GetActiveScene(), Vec3{0.0f});
    // The ray goes straight down from a point well off the centre, so a hit shows that the ground
    // spreads beyond the origin.
    const auto hit = m_Physics.Raycast(Vec3{120.0f, 0.0f, -40.0f}, Vec3{0.0f, -1.0f, 0.0f});
    ASSERT_TRUE(hit.has_value());
    EXPECT_TRUE(hit->object->CompareTag("Ground"));
    EXPECT_NEAR(hit->point.y, CourseKit::c_GroundHeight, 1e-3f);
    const auto city = m_Engine.GetScenes().FindObject("Ground")->GetComponentsInChildren<MeshRenderer>();
    ASSERT_FALSE(city.empty());
    EXPECT_EQ(city.front()->GetMesh(), city[2]->GetMesh()) << "city tiles share their meshes";
}

TEST_F(CourseKitTest, TheGoalHasAGoalVolumeAcrossItsGate)
{
    UseCourses({{{"Goal"}}});
    MakeGenerator().GenerateCourse(false);
    // The course starts at the origin without a turn, so a ray along Forward at a height of 2 runs
    // through the gate. All hits are gathered because another collider may lie on the same path.
    const auto hits = m_Physics.RaycastAll(Vec3{0.0f, 2.0f, 0.0f}, Axis::Forward, 40.0f);
    const auto goal = std::find_if(hits.begin(), hits.end(),
                                   [](const RaycastHit& hit) { return hit.object->CompareTag("Goal"); });
    ASSERT_NE(goal, hits.end());
    // The volume has to be a trigger so that a vehicle passes through it and is noticed, where a
    // solid one would stop it.
    EXPECT_TRUE(goal->collider->IsTrigger());
}

TEST_F(CourseKitTest, WalledPiecesTagTheirWallsAndShareTheirCollisionShapes)
{
    UseCourses({{{"ST", "L90", "ST", "M_L90", "ST_WALL"}}});
    MakeGenerator().GenerateCourse(false);
    const auto walls = m_Engine.GetScenes().FindObjectsWithTag("Wall");
    // The generator adds the goal to the five listed parts, and each of the six has one tagged
    // wall object.
    ASSERT_EQ(walls.size(), 6u) << "the five pieces and the goal";
    for (const SceneObject* wall : walls)
    {
        EXPECT_NE(wall->GetComponent<MeshCollider>(), nullptr);
    }
    // Indexes 0 and 2 are the two ST pieces, which relies on the tag search giving walls in
    // building order. Equal mesh pointers mean that the copies refer to one collision mesh.
    const auto* first = walls[0]->GetComponent<MeshCollider>();
    const auto* third = walls[2]->GetComponent<MeshCollider>();
    EXPECT_EQ(first->GetMesh(), third->GetMesh()) << "two copies of one template";
}

TEST_F(CourseKitTest, TheCoinTemplateCarriesItsPickupParts)
{
    // The template itself is inspected; no course or coin has to be placed for this.
    const SceneObject& coin = Kit().GetCoinTemplate();
    EXPECT_TRUE(coin.CompareTag("Collectables"));
    ASSERT_NE(coin.GetComponent<SphereCollider>(), nullptr);
    EXPECT_TRUE(coin.GetComponent<SphereCollider>()->IsTrigger());
    EXPECT_NE(coin.GetComponent<CollectablesCtrl>(), nullptr);
    EXPECT_NE(coin.GetComponent<AudioSource>(), nullptr);
    EXPECT_NE(coin.GetComponentInChildren<ParticleSystem>(true), nullptr);
    const Animator* animator = coin.GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    const auto& machine = *animator->GetController();
    for (const char* state : {"CollectablesWaitAnim", "End"})
    {
        // States are looked up in layer 0 by the hash of their name, and a negative index is read
        // as not found.
        EXPECT_GE(machine.FindState(0, AnimatorController::StringToHash(state)), 0) << state;
    }
}

TEST_F(CourseKitTest, PiecesDrawWithTheSharedGuideMaterial)
{
    const SceneObject* piece = Kit().GetPieceTemplate(EnCourseParts::H_L180);
    ASSERT_NE(piece, nullptr);
    // The guide must refer to the very material the kit hands out. A change of its colour for a
    // new stage then reaches the pieces without touching any of them.
    EXPECT_EQ(piece->FindChild("Guides")->GetComponent<MeshRenderer>()->GetSharedMaterial(),
              Kit().GetGuideMaterial());
    // Max marks the end of the enumeration and is not a piece, so it has no template.
    EXPECT_EQ(Kit().GetPieceTemplate(EnCourseParts::Max), nullptr);
}

} // namespace
} // namespace fr::test
