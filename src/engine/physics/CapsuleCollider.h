/*
 * Keeps a capsule's three settings and packs them into a ColliderShape on request; the setters
 * report through MarkShapeChanged even when the value is unchanged.
 */
#pragma once

#include "engine/physics/Collider.h"

namespace fr
{

// A cylinder with round caps along one local axis; the height runs from cap tip to cap tip.
class CapsuleCollider : public Collider
{
public:
    using EnAxis = ColliderShape::EnAxis;

    CapsuleCollider() = default;
    CapsuleCollider(float radius, float height, EnAxis axis = EnAxis::Y)
        : m_radius(radius), m_height(height), m_axis(axis)
    {
    }

    float GetRadius() const { return m_radius; }
    float GetHeight() const { return m_height; }
    EnAxis GetAxis() const { return m_axis; }
    void SetRadius(float radius)
    {
        m_radius = radius;
        MarkShapeChanged();
    }
    // The value is stored unchecked. When the shape is built, a height below twice the radius
    // leaves no straight part, so the result is a ball; radius 0.5 and height 2 leave a straight
    // part of 1.
    void SetHeight(float height)
    {
        m_height = height;
        MarkShapeChanged();
    }
    void SetAxis(EnAxis axis)
    {
        m_axis = axis;
        MarkShapeChanged();
    }

    ColliderShape GetShape() const override
    {
        ColliderShape shape;
        shape.kind = ColliderShape::EnKind::Capsule;
        shape.radius = m_radius;
        shape.height = m_height;
        shape.axis = m_axis;
        return shape;
    }

private:
    float m_radius = 0.5f;
    float m_height = 2.0f;
    EnAxis m_axis = EnAxis::Y;
};

} // namespace fr
