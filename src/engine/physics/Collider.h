#pragma once

#include "engine/math/Math.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/scene/Component.h"

#include <cstdint>

namespace fr
{

class PhysicsWorld;
class RigidBody;

// A collision volume on a scene object. Without a rigid body on the object or an ancestor it
// is static: it stays where its node is and moves at once when the node moves. Under a rigid
// body, every collider of the body's object tree forms one compound body. A trigger collider
// does not push anything; it reports what enters it. A disabled collider, or one whose object
// is inactive, takes part in nothing.
class Collider : public Component
{
public:
    Collider() = default;
    Collider(const Collider& other);
    ~Collider() override;

    void OnEnable() override;
    void OnDisable() override;
    void OnHierarchyChanged() override;

    Vec3 GetCenter() const { return m_center; }
    void SetCenter(Vec3 center);
    bool IsTrigger() const { return m_isTrigger; }
    void SetIsTrigger(bool isTrigger);
    const PhysicsMaterial& GetMaterial() const { return m_material; }
    void SetMaterial(const PhysicsMaterial& material);

    // The rigid body this collider moves with, or null while it is static or not in the world.
    RigidBody* GetAttachedRigidBody() const;
    bool IsInWorld() const { return m_world != nullptr; }

    virtual ColliderShape GetShape() const = 0;

protected:
    // Subclasses call this when their shape settings change.
    void MarkShapeChanged();

private:
    friend class PhysicsWorld;

    Vec3 m_center{0.0f};
    PhysicsMaterial m_material;
    bool m_isTrigger = false;
    PhysicsWorld* m_world = nullptr;
    std::uint32_t m_entryId = 0;
};

} // namespace fr
