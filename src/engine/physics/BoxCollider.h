/*
 * Holds a box's full extents and hands them out as a ColliderShape; SetSize also tells the base
 * class, so a world that holds the collider learns of the change.
 */
#pragma once

#include "engine/physics/Collider.h"

namespace fr
{

class BoxCollider : public Collider
{
public:
    BoxCollider() = default;
    explicit BoxCollider(Vec3 size) : m_size(size) {}

    Vec3 GetSize() const { return m_size; }
    void SetSize(Vec3 size)
    {
        m_size = size;
        MarkShapeChanged();
    }

    ColliderShape GetShape() const override
    {
        ColliderShape shape;
        shape.kind = ColliderShape::EnKind::Box;
        shape.size = m_size;
        return shape;
    }

private:
    Vec3 m_size{1.0f};
};

} // namespace fr
