#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <optional>

namespace fr
{

class PhysicsWorld;
class SceneObject;

// What a wheel stands on.
struct WheelHit
{
    SceneObject* object = nullptr;
    Vec3 point{0.0f};
    Vec3 normal{0.0f, 1.0f, 0.0f};
    float compression = 0.0f; // how far the suspension is pushed in, 0..suspension distance
};

// A wheel of a vehicle: a ray-cast wheel, probed down along its object's up axis each physics
// step. It finds the ground under the tyre; with a spring set it also carries the rigid body it
// belongs to on a damped suspension. It is not a solid collider itself.
class WheelCollider : public Component
{
public:
    WheelCollider() = default;
    explicit WheelCollider(float radius) : m_radius(radius) {}
    WheelCollider(const WheelCollider& other);
    ~WheelCollider() override;

    void OnEnable() override;
    void OnDisable() override;

    float GetRadius() const { return m_radius; }
    void SetRadius(float radius) { m_radius = radius; }
    Vec3 GetCenter() const { return m_center; }
    void SetCenter(Vec3 center) { m_center = center; }
    float GetSuspensionDistance() const { return m_suspensionDistance; }
    void SetSuspensionDistance(float distance) { m_suspensionDistance = distance; }
    // Newtons per unit of compression, and per unit per second of compression speed.
    float GetSpring() const { return m_spring; }
    void SetSpring(float spring) { m_spring = spring; }
    float GetDamper() const { return m_damper; }
    void SetDamper(float damper) { m_damper = damper; }

    // The tyre's lowest point in the world, with the suspension at rest.
    Vec3 GetContactPosition() const;
    bool IsGrounded() const { return m_groundHit.has_value(); }
    const std::optional<WheelHit>& GetGroundHit() const { return m_groundHit; }

private:
    friend class PhysicsWorld;

    Vec3 m_center{0.0f};
    float m_radius = 0.5f;
    float m_suspensionDistance = 0.3f;
    float m_spring = 0.0f;
    float m_damper = 0.0f;
    std::optional<WheelHit> m_groundHit;
    PhysicsWorld* m_world = nullptr;
};

} // namespace fr
