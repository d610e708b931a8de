/*
 * Registers a wheel with the physics world while enabled and works out where its tyre touches at
 * rest.
 */
#include "engine/physics/WheelCollider.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneObject.h"

namespace fr
{

// Ground hit and world pointer are not copied, so a copy starts ungrounded and unregistered.
WheelCollider::WheelCollider(const WheelCollider& other)
    : Component(other), m_center(other.m_center), m_radius(other.m_radius),
      m_suspensionDistance(other.m_suspensionDistance), m_spring(other.m_spring), m_damper(other.m_damper)
{
}

WheelCollider::~WheelCollider()
{
    if (m_world != nullptr)
    {
        m_world->RemoveWheel(*this);
    }
}

void WheelCollider::OnEnable()
{
    if (PhysicsWorld* world = PhysicsWorld::Find(*this))
    {
        world->AddWheel(*this);
    }
}

void WheelCollider::OnDisable()
{
    if (m_world != nullptr)
    {
        m_world->RemoveWheel(*this);
    }
}

Vec3 WheelCollider::GetContactPosition() const
{
    const Node& node = GetNode();
    // An upright, unscaled node at height 2 with default centre and radius gives height 1.5.
    return node.TransformPoint(m_center) - node.GetUp() * m_radius;
}

} // namespace fr
