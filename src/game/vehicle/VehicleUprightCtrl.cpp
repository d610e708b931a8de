/*
 * Applies a spring and damper torque that tilts the body's up axis toward a target. The target is
 * the mean direction of the ground normals under the wheels, or world up without them, and the
 * same test picks stiffness and damping. Components and wheels are looked up in OnCreate and kept
 * as plain pointers, so they must outlive this one.
 */
#include "game/vehicle/VehicleUprightCtrl.h"

#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/SceneObject.h"
#include "game/vehicle/PlayerCtrl.h"

#include <cmath>

namespace fr
{

void VehicleUprightCtrl::OnCreate()
{
    m_RigidBody = GetComponent<RigidBody>();
    m_Player = GetComponent<PlayerCtrl>();
    for (const WheelCollider* wheel : GetObject().GetComponentsInChildren<WheelCollider>(true))
    {
        m_Wheels.push_back(wheel);
    }
}

void VehicleUprightCtrl::OnFixedUpdate()
{
    if (m_RigidBody == nullptr || (m_Player != nullptr && m_Player->IsGameOver()))
    {
        return;
    }
    Vec3 normals{0.0f};
    for (const WheelCollider* wheel : m_Wheels)
    {
        if (const auto& hit = wheel->GetGroundHit())
        {
            normals += hit->normal;
        }
    }
    // Tests the length of the sum because a near-zero vector cannot be normalized; normals that
    // cancel out count as no road.
    m_isOnRoad = glm::dot(normals, normals) > 1e-6f;
    m_TargetUp = m_isOnRoad ? glm::normalize(normals) : Vec3(0.0f, 1.0f, 0.0f);
    const float stiffness = m_isOnRoad ? m_Settings.roadStiffness : m_Settings.airStiffness;
    const float damping = m_isOnRoad ? m_Settings.roadDamping : m_Settings.airDamping;

    const Vec3 up = GetNode().GetUp();
    const Vec3 axis = glm::cross(up, m_TargetUp);
    const float sine = Length(axis);
    // atan2 covers 0 to 180 degrees, whereas the sine alone would weaken again past 90.
    const float tilt = std::atan2(sine, glm::dot(up, m_TargetUp));
    // The cross product has length sine, so dividing by it leaves a unit axis times the tilt in
    // radians.
    Vec3 turn = sine > 1e-4f ? axis * (tilt / sine) : Vec3(0.0f);
    if (sine <= 1e-4f && glm::dot(up, m_TargetUp) < 0.0f)
    {
        // Exactly upside down: roll back over either way.
        turn = GetNode().GetForward() * tilt;
    }
    // Only rolling and pitching are damped; turning about the up axis is the steering's.
    const Vec3 spin = m_RigidBody->GetAngularVelocity();
    const Vec3 tilting = spin - up * glm::dot(spin, up);
    m_RigidBody->AddTorque(turn * stiffness - tilting * damping, RigidBody::EnForceMode::Acceleration);
}

} // namespace fr
