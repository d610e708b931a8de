#pragma once

#include "engine/physics/Collider.h"

#include <memory>

namespace fr
{

// Static triangle geometry (course pieces). Copies of a template share the mesh and with it one
// collision shape. It does not move with a rigid body: under one it is left out, with a warning.
class MeshCollider : public Collider
{
public:
    MeshCollider() = default;
    explicit MeshCollider(std::shared_ptr<const TriangleMeshData> mesh) : m_mesh(std::move(mesh)) {}

    const std::shared_ptr<const TriangleMeshData>& GetMesh() const { return m_mesh; }
    void SetMesh(std::shared_ptr<const TriangleMeshData> mesh)
    {
        m_mesh = std::move(mesh);
        MarkShapeChanged();
    }

    ColliderShape GetShape() const override
    {
        ColliderShape shape;
        shape.kind = ColliderShape::EnKind::Mesh;
        shape.mesh = m_mesh;
        return shape;
    }

private:
    std::shared_ptr<const TriangleMeshData> m_mesh;
};

} // namespace fr
