/*
 * Builds Bullet collision shapes from collider settings and the object's scale. Boxes, spheres and
 * capsules are made fresh on each call with the scale worked into their dimensions. Triangle
 * meshes are costly, so they are built once per source and mirroring, kept in meshShapes, and
 * wrapped in a light scaled shape for each collider. Cached meshes that nothing else holds are
 * dropped when a new one has to be built.
 */
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorldImpl.h"

#include <algorithm>
#include <cmath>

namespace fr
{
namespace
{

float Largest(float a, float b)
{
    return std::max(std::abs(a), std::abs(b));
}

} // namespace

bool PhysicsWorld::Impl::IsHeldOnlyByCache(const std::shared_ptr<PhysicsMeshShape>& mesh)
{
    // The cache entry itself, and the shape's own references to its source.
    const long ownReferences = mesh->data == mesh->source ? 2 : 1;
    // An unmirrored entry holds its source twice, as source and as data; a mirrored one has its
    // own copy in data and holds the source once. A higher count means someone outside still uses
    // the mesh.
    return mesh.use_count() == 1 && mesh->source.use_count() == ownReferences;
}

void PhysicsWorld::Impl::PruneMeshShapes()
{
    std::erase_if(meshShapes, [](const auto& pair) { return IsHeldOnlyByCache(pair.second); });
}

std::shared_ptr<PhysicsMeshShape>
PhysicsWorld::Impl::GetMeshShape(const std::shared_ptr<const TriangleMeshData>& source, bool isMirrored)
{
    // The address can serve as key because the cached entry shares ownership of the source, so no
    // other mesh can take that address while the entry exists.
    const auto key = std::make_pair(source.get(), isMirrored);
    if (const auto it = meshShapes.find(key); it != meshShapes.end())
    {
        return it->second;
    }
    PruneMeshShapes();
    auto mesh = std::make_shared<PhysicsMeshShape>();
    mesh->source = source;
    if (isMirrored)
    {
        auto mirror = std::make_shared<TriangleMeshData>(*source);
        for (Vec3& vertex : mirror->vertices)
        {
            vertex.x = -vertex.x;
        }
        // Negating x turns each triangle inside out; swapping two corners, (0, 1, 2) to (0, 2, 1),
        // restores the side it faces.
        for (std::size_t i = 0; i + 2 < mirror->indices.size(); i += 3)
        {
            std::swap(mirror->indices[i + 1], mirror->indices[i + 2]);
        }
        mesh->data = std::move(mirror);
    }
    else
    {
        mesh->data = source;
    }
    // Bullet gets pointers into these vectors and copies nothing, so mesh->data must live as long
    // as the shape and its vectors must not be resized.
    const TriangleMeshData* data = mesh->data.get();
    btIndexedMesh part;
    part.m_numTriangles = data->GetTriangleCount();
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(data->indices.data());
    part.m_triangleIndexStride = 3 * static_cast<int>(sizeof(std::uint32_t));
    part.m_numVertices = static_cast<int>(data->vertices.size());
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(data->vertices.data());
    part.m_vertexStride = static_cast<int>(sizeof(Vec3));
    part.m_indexType = PHY_INTEGER;
    part.m_vertexType = PHY_FLOAT;
    mesh->triangles = std::make_unique<btTriangleIndexVertexArray>();
    mesh->triangles->addIndexedMesh(part, PHY_INTEGER);
    mesh->shape = std::make_unique<btBvhTriangleMeshShape>(mesh->triangles.get(), true, true);
    mesh->edgeInfo = std::make_unique<btTriangleInfoMap>();
    // Links the map to the shape, which keeps a plain pointer to it. The map describes how
    // neighbouring triangles meet, so contacts on inner edges can be corrected.
    btGenerateInternalEdgeInfo(mesh->shape.get(), mesh->edgeInfo.get());
    meshShapes[key] = mesh;
    return mesh;
}

// Null means the collider has no usable shape. The small minimums keep a zero size or scale from
// giving a shape without volume.
std::unique_ptr<btCollisionShape> PhysicsWorld::Impl::BuildShape(PhysicsColliderEntry& entry, Vec3 scale)
{
    const Collider& collider = *entry.collider;
    const ColliderShape shape = collider.GetShape();
    // Releases the previous mesh first, so a cache entry that just lost its last user can be
    // pruned during this same call.
    entry.mesh.reset();
    switch (shape.kind)
    {
    case ColliderShape::EnKind::Box:
    {
        // Size (2, 1, 4) at scale (1, -2, 0) gives half extents (1, 1, 0.001).
        const Vec3 half = glm::max(glm::abs(shape.size * scale) * 0.5f, Vec3(0.001f));
        return std::make_unique<btBoxShape>(ToBt(half));
    }
    case ColliderShape::EnKind::Sphere:
    {
        // A sphere cannot be stretched, so an uneven scale takes its largest axis.
        const float largest = std::max({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
        return std::make_unique<btSphereShape>(std::max(std::abs(shape.radius) * largest, 0.001f));
    }
    case ColliderShape::EnKind::Capsule:
    {
        float along = 1.0f;
        float across = 1.0f;
        switch (shape.axis)
        {
        case ColliderShape::EnAxis::X:
            along = std::abs(scale.x);
            across = Largest(scale.y, scale.z);
            break;
        case ColliderShape::EnAxis::Y:
            along = std::abs(scale.y);
            across = Largest(scale.x, scale.z);
            break;
        case ColliderShape::EnAxis::Z:
            along = std::abs(scale.z);
            across = Largest(scale.x, scale.y);
            break;
        }
        // Radius 0.5 and height 2 along Y at scale (1, 2, 3) give radius 0.5 * 3 = 1.5 and a
        // straight part of 2 * 2 - 3 = 1. If the caps alone exceed the height, the straight part
        // is 0.
        const float radius = std::max(std::abs(shape.radius) * across, 0.001f);
        // Our height runs tip to tip; Bullet's is the straight part between the caps.
        const float straight = std::max(std::abs(shape.height) * along - 2.0f * radius, 0.0f);
        switch (shape.axis)
        {
        case ColliderShape::EnAxis::X:
            return std::make_unique<btCapsuleShapeX>(radius, straight);
        case ColliderShape::EnAxis::Y:
            return std::make_unique<btCapsuleShape>(radius, straight);
        case ColliderShape::EnAxis::Z:
            return std::make_unique<btCapsuleShapeZ>(radius, straight);
        }
        return nullptr;
    }
    case ColliderShape::EnKind::Mesh:
    {
        const std::string where = "mesh collider on " + collider.GetObject().GetName();
        if (!shape.mesh)
        {
            // The flag is shared with the check below, so rebuilding the shape does not repeat the
            // message while it is set.
            if (!entry.isWarned)
            {
                Log::Warning(where + " has no mesh and collides with nothing");
                entry.isWarned = true;
            }
            return nullptr;
        }
        if (const std::string problem = shape.mesh->FindProblem(); !problem.empty())
        {
            if (!entry.isWarned)
            {
                Log::Error(where + " is left out: " + problem);
                entry.isWarned = true;
            }
            return nullptr;
        }
        // Only x is handled by the mirrored copy: scale (-2, 1, 1) uses that copy at (2, 1, 1),
        // while y and z keep their signs.
        const bool isMirrored = scale.x < 0.0f;
        entry.mesh = GetMeshShape(shape.mesh, isMirrored);
        const Vec3 unmirrored{std::abs(scale.x), scale.y, scale.z};
        // The scaled shape merely points at the shared one; entry.mesh holds the reference that
        // keeps it alive.
        return std::make_unique<btScaledBvhTriangleMeshShape>(entry.mesh->shape.get(), ToBt(unmirrored));
    }
    }
    return nullptr;
}

} // namespace fr
