/*
 * Turns the plain data of one track piece into a tree of scene objects under a root. Build hands
 * each mesh to AddDrawn and each collider to AddSolid, which move the data into shared,
 * engine-owned components. A shape can therefore be built only once, though its samples, coins,
 * barriers and exit can still be read afterwards.
 */
#include "content/course/PieceTemplates.h"

#include "content/course/RacingLine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "game/course/RoadLine.h"
#include "game/data/SceneNames.h"

namespace fr
{
namespace
{

void AddDrawn(SceneObject& object, TrackMeshData& mesh, const std::shared_ptr<Material>& material)
{
    auto shared = std::make_shared<Mesh>(std::move(mesh));
    shared->Commit();
    auto& renderer = object.AddComponent<MeshRenderer>(std::move(shared), material);
    renderer.SetIsStatic(true);
}

void AddSolid(SceneObject& object, TrackColliderData& collider)
{
    object.AddComponent<MeshCollider>(std::make_shared<const TriangleMeshData>(std::move(collider)));
}

} // namespace

namespace PieceTemplates
{

void Build(SceneObject& root, TrackPieceShape& shape, const PieceMaterials& materials)
{
    // Worked out from the samples, coins and barriers, none of which the moves below touch.
    root.AddComponent<RoadLine>(std::make_shared<const std::vector<Vec3>>(RacingLine::OfPiece(shape)));
    // Keeps its default placement, since a piece's entry is its origin, facing +z.
    root.CreateChild(SceneNames::c_PrevPos);
    SceneObject& exit = root.CreateChild(SceneNames::c_NextPos);
    exit.GetNode().SetLocalPlacement(shape.exitPosition, EulerToQuat(0.0f, shape.exitYaw, 0.0f));

    SceneObject& road = root.CreateChild("Road");
    AddDrawn(road, shape.road, materials.road);
    AddSolid(road, shape.roadCollider);
    AddDrawn(root.CreateChild("Guides"), shape.guides, materials.guide);
    // The test has to come before AddDrawn, which moves the mesh away; a piece without walls gets
    // no "Walls" object.
    if (!shape.walls.indices.empty())
    {
        SceneObject& walls = root.CreateChild("Walls");
        walls.SetTag(SceneTags::c_Wall);
        AddDrawn(walls, shape.walls, materials.wall);
        AddSolid(walls, shape.wallCollider);
    }
    if (!shape.decor.indices.empty())
    {
        AddDrawn(root.CreateChild("Decor"), shape.decor, materials.decor);
    }
    if (shape.hasGoalVolume)
    {
        SceneObject& goal = root.CreateChild("GoalGate");
        goal.SetTag(SceneTags::c_Goal);
        goal.GetNode().SetLocalPosition(shape.goalVolume.centre);
        auto& volume = goal.AddComponent<BoxCollider>();
        // halfSize reaches from the centre to a face, so the full size is twice that: 7 becomes
        // 14.
        volume.SetSize(shape.goalVolume.halfSize * 2.0f);
        volume.SetIsTrigger(true);
    }
    for (const TrackCoinSpot& coin : shape.coins)
    {
        SceneObject& spot = root.CreateChild(SceneNames::c_CollectablesPos);
        spot.SetTag(SceneTags::c_CollectablesPos);
        spot.GetNode().SetLocalPlacement(coin.position, EulerToQuat(0.0f, coin.yaw, 0.0f));
    }
}

} // namespace PieceTemplates

} // namespace fr
