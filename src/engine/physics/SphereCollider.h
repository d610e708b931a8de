/*
 * Describes a sphere by its radius alone, packed into a fresh ColliderShape on each request.
 */
#pragma once

#include "engine/physics/Collider.h"

namespace fr
{

class SphereCollider : public Collider
{
public:
    SphereCollider() = default;
    explicit SphereCollider(float radius) : m_radius(radius) {}

    float GetRadius() const { return m_radius; }
    void SetRadius(float radius)
    {
        m_radius = radius;
        // GetShape returns a copy, so shapes handed out earlier keep the old radius.
        MarkShapeChanged();
    }

    ColliderShape GetShape() const override
    {
        ColliderShape shape;
        shape.kind = ColliderShape::EnKind::Sphere;
        shape.radius = m_radius;
        return shape;
    }

private:
    float m_radius = 0.5f;
};

} // namespace fr
