/*
 * Lets game code set up, push and read one simulated body. OnEnable registers it with the engine's
 * PhysicsWorld, and OnDisable or the destructor takes it out again. Setters store their value in
 * the component first, so it survives while no Bullet body exists; placement and velocity getters
 * prefer the live Bullet body and fall back to the node or the stored value. Forces and
 * accelerations are summed in the world's entry for the step, while impulses and velocity changes
 * act on the Bullet body at once.
 */
#include "engine/physics/RigidBody.h"

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorldImpl.h"

namespace fr
{
namespace
{

btRigidBody* BulletBody(PhysicsBodyEntry* entry)
{
    return entry != nullptr ? entry->body.get() : nullptr;
}

// A body registered this step is built at the next sync; a push before then builds it now.
btRigidBody* BuiltBody(PhysicsWorld* world, PhysicsBodyEntry* entry)
{
    // An entry without a Bullet body is registered but not built yet. A non-null entry is taken to
    // mean that world is set too.
    if (entry != nullptr && !entry->body)
    {
        world->SyncWithScene();
    }
    return BulletBody(entry);
}

} // namespace

// The world and entry pointers are left at their null defaults, so a copy starts unregistered
// instead of sharing the original's entry.
RigidBody::RigidBody(const RigidBody& other)
    : Component(other), m_velocity(other.m_velocity), m_angularVelocity(other.m_angularVelocity),
      m_mass(other.m_mass), m_drag(other.m_drag), m_angularDrag(other.m_angularDrag),
      m_maxAngularVelocity(other.m_maxAngularVelocity), m_constraints(other.m_constraints),
      m_isUseGravity(other.m_isUseGravity), m_isContinuousCollision(other.m_isContinuousCollision)
{
}

RigidBody::~RigidBody()
{
    // The world's entry points back at this component, so it has to be removed before the memory
    // goes.
    if (m_world != nullptr)
    {
        m_world->RemoveBody(*this);
    }
}

void RigidBody::OnEnable()
{
    if (PhysicsWorld* world = PhysicsWorld::Find(*this))
    {
        world->AddBody(*this);
    }
    else
    {
        Log::Warning("physics is off: " + GetObject().GetName() +
                     " has a rigid body but the engine has no PhysicsWorld module");
    }
}

void RigidBody::OnDisable()
{
    if (m_world != nullptr)
    {
        m_world->RemoveBody(*this);
    }
}

void RigidBody::OnHierarchyChanged()
{
    if (m_world != nullptr)
    {
        m_world->MarkHierarchyChanged();
    }
}

void RigidBody::SetMass(float mass)
{
    // Zero, negative and NaN masses all fail the test and become 1e-6, because Bullet takes a mass
    // of zero to mean a static body.
    m_mass = mass > 0.0f ? mass : 1e-6f;
    if (m_entry != nullptr)
    {
        m_entry->isDirty = true; // inertia follows the mass
    }
}

void RigidBody::SetIsUseGravity(bool isUseGravity)
{
    m_isUseGravity = isUseGravity;
    if (m_world != nullptr)
    {
        m_world->MarkBodyChanged(*this);
    }
}

void RigidBody::SetDrag(float drag)
{
    m_drag = drag;
    if (m_world != nullptr)
    {
        m_world->MarkBodyChanged(*this);
    }
}

void RigidBody::SetAngularDrag(float angularDrag)
{
    m_angularDrag = angularDrag;
    if (m_world != nullptr)
    {
        m_world->MarkBodyChanged(*this);
    }
}

void RigidBody::SetMaxAngularVelocity(float radiansPerSecond)
{
    // Negative and NaN limits become 0.
    m_maxAngularVelocity = radiansPerSecond > 0.0f ? radiansPerSecond : 0.0f;
}

void RigidBody::SetConstraints(std::uint32_t constraints)
{
    m_constraints = constraints;
    if (m_world != nullptr)
    {
        m_world->MarkBodyChanged(*this);
    }
}

Vec3 RigidBody::GetPosition() const
{
    if (const btRigidBody* body = BulletBody(m_entry))
    {
        return ToVec3(body->getWorldTransform().getOrigin());
    }
    return GetNode().GetPosition();
}

void RigidBody::SetPosition(Vec3 position)
{
    // The node moves first because SyncBodyPlacement is given only the entry, not the new
    // position. A dirty entry still awaits its rebuild, so then just the node is moved.
    GetNode().SetPosition(position);
    if (m_entry != nullptr && !m_entry->isDirty)
    {
        m_world->m_impl->SyncBodyPlacement(*m_entry);
    }
}

Quat RigidBody::GetRotation() const
{
    if (const btRigidBody* body = BulletBody(m_entry))
    {
        return ToQuat(body->getWorldTransform().getRotation());
    }
    return GetNode().GetRotation();
}

void RigidBody::SetRotation(const Quat& rotation)
{
    GetNode().SetRotation(rotation);
    if (m_entry != nullptr && !m_entry->isDirty)
    {
        m_world->m_impl->SyncBodyPlacement(*m_entry);
    }
}

Vec3 RigidBody::GetVelocity() const
{
    if (const btRigidBody* body = BulletBody(m_entry))
    {
        return ToVec3(body->getLinearVelocity());
    }
    return m_velocity;
}

void RigidBody::SetVelocity(Vec3 velocity)
{
    m_velocity = velocity;
    if (btRigidBody* body = BulletBody(m_entry))
    {
        // Bullet applies the linear factor to impulses but not in setLinearVelocity, so it is
        // multiplied in here. With a factor of (1, 0, 1), a velocity of (3, 5, 0) becomes (3, 0,
        // 0).
        body->setLinearVelocity(ToBt(velocity) * body->getLinearFactor());
        // A body the game drives must never be left asleep.
        body->activate(true);
    }
}

Vec3 RigidBody::GetAngularVelocity() const
{
    if (const btRigidBody* body = BulletBody(m_entry))
    {
        return ToVec3(body->getAngularVelocity());
    }
    return m_angularVelocity;
}

void RigidBody::SetAngularVelocity(Vec3 angularVelocity)
{
    m_angularVelocity = angularVelocity;
    if (btRigidBody* body = BulletBody(m_entry))
    {
        body->setAngularVelocity(ToBt(angularVelocity) * body->getAngularFactor());
        body->activate(true);
    }
}

void RigidBody::AddForce(Vec3 force, EnForceMode mode)
{
    // Builds a freshly registered body first, so an impulse given right after enabling is not
    // lost.
    btRigidBody* body = BuiltBody(m_world, m_entry);
    if (body == nullptr)
    {
        return;
    }
    switch (mode)
    {
    case EnForceMode::Force:
        m_entry->pendingForce += force;
        break;
    case EnForceMode::Acceleration:
        // Summed apart from pendingForce, since this part must act the same whatever the mass.
        m_entry->pendingAcceleration += force;
        break;
    case EnForceMode::Impulse:
        // Bullet divides by the mass and applies the linear factor itself: an impulse of 6 on a
        // mass of 2 adds a velocity of 3.
        body->applyCentralImpulse(ToBt(force));
        break;
    case EnForceMode::VelocityChange:
        // Bypasses the mass, and masks just the added part by the factor.
        body->setLinearVelocity(body->getLinearVelocity() + ToBt(force) * body->getLinearFactor());
        break;
    }
    // Bullet does not move a sleeping body, so a push has to wake it.
    body->activate(true);
}

void RigidBody::AddTorque(Vec3 torque, EnForceMode mode)
{
    btRigidBody* body = BuiltBody(m_world, m_entry);
    if (body == nullptr)
    {
        return;
    }
    switch (mode)
    {
    case EnForceMode::Force:
        m_entry->pendingTorque += torque;
        break;
    case EnForceMode::Acceleration:
        m_entry->pendingAngularAcceleration += torque;
        break;
    case EnForceMode::Impulse:
        // Goes through the inverse inertia, so the resulting spin depends on the body's shape and
        // mass, unlike VelocityChange below.
        body->applyTorqueImpulse(ToBt(torque));
        break;
    case EnForceMode::VelocityChange:
        body->setAngularVelocity(body->getAngularVelocity() + ToBt(torque) * body->getAngularFactor());
        break;
    }
    body->activate(true);
}

bool RigidBody::IsSleeping() const
{
    const btRigidBody* body = BulletBody(m_entry);
    // A body that is merely about to fall asleep still counts as awake, as does one with no Bullet
    // body.
    return body != nullptr && body->getActivationState() == ISLAND_SLEEPING;
}

void RigidBody::WakeUp()
{
    if (btRigidBody* body = BulletBody(m_entry))
    {
        body->activate(true);
    }
}

} // namespace fr
