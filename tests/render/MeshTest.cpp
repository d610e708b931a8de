/*
 * Checks mesh data on the CPU, with no window or renderer module: triangle winding, validation
 * messages, merging, world bounds and static batching. The winding checks share one rule: the
 * cross product of a triangle's edges, taken in index order, points out of the solid. Merging has
 * to keep that rule and keep the per-vertex arrays equally long, and batching then joins many
 * static renderers into a few meshes, grouped by material and by place.
 */
#include "engine/core/Engine.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/StaticBatcher.h"
#include "engine/scene/SceneManager.h"

#include <functional>
#include <gtest/gtest.h>

namespace fr
{
namespace
{

struct PrimitiveCase
{
    const char* name;
    std::function<std::shared_ptr<Mesh>()> make;
};

TEST(MeshTest, PrimitivesAreValidAndFaceOutward)
{
    const PrimitiveCase cases[] = {
        {"box",
         []
         {
             return MeshPrimitives::CreateBox({1.0f, 2.0f, 3.0f});
         }},
        {"sphere",
         []
         {
             return MeshPrimitives::CreateSphere(1.0f, 12, 8);
         }},
        {"cylinder",
         []
         {
             return MeshPrimitives::CreateCylinder(1.0f, 0.2f, 16);
         }},
    };
    for (const PrimitiveCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        const auto mesh = c.make();
        EXPECT_EQ(mesh->Validate(), "");
        // An empty mesh would pass the loop below without one triangle being checked, so the test
        // stops here.
        ASSERT_GT(mesh->GetTriangleCount(), 0);
        for (std::size_t i = 0; i < mesh->indices.size(); i += 3)
        {
            // The sum of the corners is three times the triangle's centre, which has the same sign
            // in the dot product and saves a division. On the box's +X side x is 0.5, so the sum's
            // x is 1.5 and an outward normal gives a positive result; swapping two indices would
            // make it negative.
            const Vec3 a = mesh->positions[mesh->indices[i]];
            const Vec3 b = mesh->positions[mesh->indices[i + 1]];
            const Vec3 cc = mesh->positions[mesh->indices[i + 2]];
            // Centred shapes: the face's normal points away from the middle.
            EXPECT_GT(glm::dot(glm::cross(b - a, cc - a), a + b + cc), 0.0f);
        }
    }
    // A plane has no inside to point away from, so its first triangle must simply face up, with a
    // positive y in its normal.
    const auto plane = MeshPrimitives::CreatePlane(2.0f, 2.0f);
    const Vec3 a = plane->positions[plane->indices[0]];
    EXPECT_GT(glm::cross(plane->positions[plane->indices[1]] - a, plane->positions[plane->indices[2]] - a).y,
              0.0f);
}

TEST(MeshTest, ValidateNamesWhatIsWrong)
{
    Mesh mesh;
    mesh.positions = {{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}};
    mesh.indices = {0, 1, 2};
    EXPECT_EQ(mesh.Validate(), "");
    // Three positions allow the indices 0 to 2, so 3 is the first one out of range.
    mesh.indices = {0, 1, 3};
    EXPECT_NE(mesh.Validate().find("index 3"), std::string::npos);
    // Both indices are in range here, which leaves their number as the only thing wrong.
    mesh.indices = {0, 1};
    EXPECT_NE(mesh.Validate().find("multiple of three"), std::string::npos);
    mesh.indices = {0, 1, 2};
    // One colour for three positions: an optional array is either empty, as it was above, or as
    // long as the positions.
    mesh.colors = {Color4{}};
    EXPECT_NE(mesh.Validate().find("colours"), std::string::npos);
}

TEST(MeshTest, AppendCarriesTrianglesAndKeepsMirroredOnesFacingOut)
{
    const auto box = MeshPrimitives::CreateBox({1.0f, 1.0f, 1.0f});
    Mesh merged;
    merged.Append(*box, Compose({10.0f, 0.0f, 0.0f}, QuatIdentity, Vec3{1.0f}));
    // A scale of -1 on one axis mirrors the box and reverses its winding. Append has to turn those
    // triangles round again, or this copy would face inwards.
    merged.Append(*box, Compose({-10.0f, 0.0f, 0.0f}, QuatIdentity, Vec3{-1.0f, 1.0f, 1.0f}));
    EXPECT_EQ(merged.Validate(), "");
    EXPECT_EQ(merged.GetTriangleCount(), box->GetTriangleCount() * 2);
    // The unit boxes reach 0.5 to each side of their centres at -10 and 10.
    EXPECT_FLOAT_EQ(merged.GetBounds().min.x, -10.5f);
    EXPECT_FLOAT_EQ(merged.GetBounds().max.x, 10.5f);
    for (std::size_t i = 0; i < merged.indices.size(); i += 3)
    {
        const Vec3 a = merged.positions[merged.indices[i]];
        const Vec3 b = merged.positions[merged.indices[i + 1]];
        const Vec3 c = merged.positions[merged.indices[i + 2]];
        // Each triangle is measured from its own box's centre, not from the origin: the side at x
        // = 9.5 faces -X, and measured from the origin it would look inverted. The boxes are so
        // far apart that the sign of one corner tells which box it is.
        const Vec3 centre = a.x > 0.0f ? Vec3{10.0f, 0.0f, 0.0f} : Vec3{-10.0f, 0.0f, 0.0f};
        EXPECT_GT(glm::dot(glm::cross(b - a, c - a), (a + b + c) / 3.0f - centre), 0.0f);
    }
}

TEST(MeshTest, AppendFillsArraysOneSideLacks)
{
    Mesh bare;
    bare.positions = {{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f}};
    // This order makes the triangle face up: (0, 0, 1) cross (1, 0, 0) is (0, 1, 0).
    bare.indices = {0, 2, 1};
    Mesh merged;
    merged.Append(bare, Mat4{1.0f});
    // The box brings colours when three uncoloured vertices are already in, so those have to be
    // filled in with the default colour. Otherwise the box's colours would land on the wrong
    // vertices.
    merged.Append(*MeshPrimitives::CreateBox({1.0f, 1.0f, 1.0f}, {1.0f, 0.0f, 0.0f}), Mat4{1.0f});
    EXPECT_EQ(merged.Validate(), "");
    EXPECT_EQ(merged.colors.size(), merged.positions.size());
    EXPECT_EQ(merged.colors.front(), Color4{});
    EXPECT_EQ(merged.colors.back(), Color4(1.0f, 0.0f, 0.0f));

    // The first part merged into an empty mesh keeps its own colours, normals and uvs.
    Mesh first;
    first.Append(*MeshPrimitives::CreateBox({1.0f, 1.0f, 1.0f}, {0.0f, 1.0f, 0.0f}), Mat4{1.0f});
    first.Append(bare, Mat4{1.0f});
    EXPECT_EQ(first.Validate(), "");
    EXPECT_EQ(first.colors.front(), Color4(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(first.normals.size(), first.positions.size());
    // The product is the zero vector, the value a normal would have if it had been lost and
    // padded.
    EXPECT_NE(first.normals.front(), Axis::Up * 0.0f);
}

TEST(MeshTest, WorldBoundsFollowTheNode)
{
    Engine engine;
    SceneObject& object = engine.GetScenes().CreateObject("Box");
    auto& renderer = object.AddComponent<MeshRenderer>(MeshPrimitives::CreateBox({2.0f, 2.0f, 2.0f}),
                                                       std::make_shared<Material>());
    object.GetNode().SetPosition({5.0f, 0.0f, 0.0f});
    // No frame runs between moving the node and reading the bounds, so they must follow at once: 5
    // minus half the width of 2 is 4.
    EXPECT_FLOAT_EQ(renderer.GetWorldBounds().min.x, 4.0f);
    object.GetNode().SetRotation(EulerToQuat(0.0f, 45.0f, 0.0f));
    // Turned by 45 degrees, a corner at (1, 1) from the centre reaches the square root of 2, about
    // 1.414, along X.
    EXPECT_NEAR(renderer.GetWorldBounds().max.x, 5.0f + std::sqrt(2.0f), 1e-4f);
}

TEST(StaticBatcherTest, StaticRenderersMergePerMaterialAndBlock)
{
    Engine engine;
    SceneObject& course = engine.GetScenes().CreateObject("Course");
    auto road = std::make_shared<Material>(Material::EnShader::Glossy);
    road->SetName("Road");
    auto guide = std::make_shared<Material>(Material::EnShader::Glossy);
    guide->SetName("Guide");
    const auto box = MeshPrimitives::CreateBox({1.0f, 1.0f, 1.0f});
    // Ten road pieces close together, four guides close together, and two road pieces far away.
    for (int i = 0; i < 16; ++i)
    {
        SceneObject& piece = course.CreateChild("Piece");
        // Pieces 0 to 9 are near road, 10 to 13 guides, and 14 and 15 road at z = 1014 and 1015.
        const bool isFar = i >= 14;
        const bool isGuide = i >= 10 && !isFar;
        piece.GetNode().SetPosition(
            {0.0f, 0.0f, isFar ? 1000.0f + static_cast<float>(i) : static_cast<float>(i)});
        piece.AddComponent<MeshRenderer>(box, isGuide ? guide : road).SetIsStatic(true);
    }
    SceneObject& mover = course.CreateChild("Coin");
    // The coin shares the road's material but is not marked static, so material alone must not
    // pull it into a batch.
    mover.AddComponent<MeshRenderer>(box, road);

    // The result counts the renderers merged, not the batches made from them.
    EXPECT_EQ(StaticBatcher::Combine(course), 16);
    int combined = 0;
    int stillEnabled = 0;
    for (const MeshRenderer* renderer : course.GetComponentsInChildren<MeshRenderer>())
    {
        if (renderer->GetObject().GetName().starts_with("Combined"))
        {
            ++combined;
            EXPECT_TRUE(renderer->GetSharedMaterial() == road || renderer->GetSharedMaterial() == guide);
        }
        else if (renderer->IsEnabled())
        {
            // A merged piece left enabled would be drawn twice, once alone and once in its batch.
            ++stillEnabled;
        }
    }
    // Near road, guides and far road: the last two pieces share a material with the first ten but
    // lie too far away to join them.
    EXPECT_EQ(combined, 3);
    EXPECT_EQ(stillEnabled, 1); // the moving coin is left alone

    const SceneObject* guides = course.FindChild("Combined Guide");
    ASSERT_NE(guides, nullptr);
    const auto& mesh = *guides->GetComponent<MeshRenderer>()->GetMesh();
    EXPECT_EQ(mesh.GetTriangleCount(), box->GetTriangleCount() * 4);
    // The first guide is at z = 10 and its box reaches back by 0.5.
    EXPECT_FLOAT_EQ(mesh.GetBounds().min.z, 9.5f);
}

} // namespace
} // namespace fr
