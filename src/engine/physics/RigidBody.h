#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

#include <cstdint>

namespace fr
{

class PhysicsWorld;
struct PhysicsBodyEntry;

// Moves its object by physics. The colliders of the object and its descendants (down to the next
// rigid body) are its shape. While the body is in the world its state lives in the simulation;
// otherwise the values below are kept and used when it enters.
class RigidBody : public Component
{
public:
    // Freezes are along and about the world axes.
    enum EnConstraints : std::uint32_t
    {
        None = 0,
        FreezePositionX = 1u << 1,
        FreezePositionY = 1u << 2,
        FreezePositionZ = 1u << 3,
        FreezeRotationX = 1u << 4,
        FreezeRotationY = 1u << 5,
        FreezeRotationZ = 1u << 6,
        FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
        FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
        FreezeAll = FreezePosition | FreezeRotation,
    };
    enum class EnForceMode
    {
        Force,          // mass x acceleration, over the step
        Acceleration,   // over the step, whatever the mass
        Impulse,        // mass x velocity change, at once
        VelocityChange, // at once, whatever the mass
    };

    static constexpr float DefaultMaxAngularVelocity = 7.0f;

    RigidBody() = default;
    explicit RigidBody(float mass) : m_mass(mass) {}
    RigidBody(const RigidBody& other);
    ~RigidBody() override;

    void OnEnable() override;
    void OnDisable() override;
    void OnHierarchyChanged() override;

    float GetMass() const { return m_mass; }
    void SetMass(float mass);
    bool IsUseGravity() const { return m_isUseGravity; }
    void SetIsUseGravity(bool isUseGravity);
    float GetDrag() const { return m_drag; }
    void SetDrag(float drag);
    float GetAngularDrag() const { return m_angularDrag; }
    void SetAngularDrag(float angularDrag);
    // Radians per second; the body never turns faster after a step.
    float GetMaxAngularVelocity() const { return m_maxAngularVelocity; }
    void SetMaxAngularVelocity(float radiansPerSecond);
    // A continuous body cannot pass into a static or other body's surface within a step however
    // fast it moves: its colliders are swept along the step's motion first, and it slides along
    // whatever they would meet. For the few fast bodies that matter; it costs a sweep per collider.
    bool IsContinuousCollision() const { return m_isContinuousCollision; }
    void SetIsContinuousCollision(bool isContinuous) { m_isContinuousCollision = isContinuous; }
    std::uint32_t GetConstraints() const { return m_constraints; }
    void SetConstraints(std::uint32_t constraints);

    // The body's placement is its node's world placement; setting it moves the node too.
    Vec3 GetPosition() const;
    void SetPosition(Vec3 position);
    Quat GetRotation() const;
    void SetRotation(const Quat& rotation);

    Vec3 GetVelocity() const;
    void SetVelocity(Vec3 velocity);
    // Radians per second about the world axes.
    Vec3 GetAngularVelocity() const;
    void SetAngularVelocity(Vec3 angularVelocity);

    // Forces and accelerations act during the next physics step; impulses and velocity changes
    // at once. A body that is not in the world ignores them.
    void AddForce(Vec3 force, EnForceMode mode = EnForceMode::Force);
    void AddTorque(Vec3 torque, EnForceMode mode = EnForceMode::Force);

    bool IsSleeping() const;
    void WakeUp();
    bool IsInWorld() const { return m_entry != nullptr; }

private:
    friend class PhysicsWorld;

    // Cached while the body is out of the world, or written through while it is in.
    Vec3 m_velocity{0.0f};
    Vec3 m_angularVelocity{0.0f};
    float m_mass = 1.0f;
    float m_drag = 0.0f;
    float m_angularDrag = 0.05f;
    float m_maxAngularVelocity = DefaultMaxAngularVelocity;
    std::uint32_t m_constraints = None;
    bool m_isUseGravity = true;
    bool m_isContinuousCollision = false;
    PhysicsWorld* m_world = nullptr;
    PhysicsBodyEntry* m_entry = nullptr;
};

} // namespace fr
