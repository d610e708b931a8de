/*
 * Ties a collider's life on its scene object to its registration in a PhysicsWorld. Enabling
 * registers it, disabling or destroying it removes it, and changes to settings or hierarchy are
 * passed on while m_world is set. With m_world null those changes are just stored, to be read when
 * the shape is next asked for.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/RigidBody.h"

namespace fr
{
namespace
{

void WarnNoWorld(const SceneObject& object)
{
    static bool isWarned = false;
    if (!isWarned)
    {
        Log::Warning("physics is off: " + object.GetName() +
                     " has a collider but the engine has no PhysicsWorld module");
        isWarned = true;
    }
}

} // namespace

// m_world and m_entryId are left at their defaults on purpose: the copy is not registered yet and
// must not claim the original's entry.
Collider::Collider(const Collider& other)
    : Component(other), m_center(other.m_center), m_material(other.m_material), m_isTrigger(other.m_isTrigger)
{
}

Collider::~Collider()
{
    if (m_world != nullptr)
    {
        m_world->RemoveCollider(*this);
    }
}

void Collider::OnEnable()
{
    if (PhysicsWorld* world = PhysicsWorld::Find(*this))
    {
        world->AddCollider(*this);
    }
    else
    {
        WarnNoWorld(GetObject());
    }
}

void Collider::OnDisable()
{
    if (m_world != nullptr)
    {
        m_world->RemoveCollider(*this);
    }
}

void Collider::OnHierarchyChanged()
{
    if (m_world != nullptr)
    {
        m_world->MarkHierarchyChanged();
    }
}

void Collider::SetCenter(Vec3 center)
{
    m_center = center;
    MarkShapeChanged();
}

void Collider::SetIsTrigger(bool isTrigger)
{
    if (m_isTrigger != isTrigger)
    {
        m_isTrigger = isTrigger;
        MarkShapeChanged();
    }
}

void Collider::SetMaterial(const PhysicsMaterial& material)
{
    if (!(m_material == material))
    {
        m_material = material;
        MarkShapeChanged();
    }
}

void Collider::MarkShapeChanged()
{
    if (m_world != nullptr)
    {
        m_world->MarkColliderChanged(*this);
    }
}

RigidBody* Collider::GetAttachedRigidBody() const
{
    if (m_world == nullptr)
    {
        return nullptr;
    }
    // Pending scene changes must be applied first, or the entry could still name the body from
    // before a reparenting.
    m_world->SyncWithScene();
    const PhysicsColliderEntry* entry = m_world->m_impl->FindCollider(m_entryId);
    return entry != nullptr && entry->body != nullptr ? entry->body->component : nullptr;
}

} // namespace fr
