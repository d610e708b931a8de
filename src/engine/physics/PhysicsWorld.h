#pragma once

#include "engine/core/EngineModule.h"
#include "engine/math/Math.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsDebugLines.h"
#include "engine/physics/RaycastHit.h"

#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace fr
{

class Collider;
class Component;
class RigidBody;
class WheelCollider;

// The rigid-body simulation, added to the engine with engine.AddModule<PhysicsWorld>().
// Each fixed step it brings the simulation in line with the scene (moved, re-parented,
// enabled or disabled objects), steps once by the fixed step time, clamps turn rates, writes
// body motion back to the nodes and then delivers collision-begin and trigger-enter events.
// Queries bring the simulation in line first, so they see the scene as it is.
class PhysicsWorld : public EngineModule
{
public:
    static constexpr float InfiniteDistance = std::numeric_limits<float>::infinity();

    PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    ~PhysicsWorld() override;

    // The world of the engine a component lives in, or null when none was added.
    static PhysicsWorld* Find(const Component& component);

    void OnPhysicsStep(Engine& engine, float deltaTime) override;
    // One step outside the frame loop, for tools and benchmarks of the simulation alone.
    void Step(float deltaTime);

    Vec3 GetGravity() const;
    void SetGravity(Vec3 gravity);

    // Every collider the ray meets within maxDistance, nearest first, one hit per collider.
    std::vector<RaycastHit> RaycastAll(Vec3 origin, Vec3 direction, float maxDistance = InfiniteDistance,
                                       bool isIncludeTriggers = true);
    // The nearest hit, if any.
    std::optional<RaycastHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance = InfiniteDistance,
                                      bool isIncludeTriggers = true);

    // What a body's solids touch after the last step, one entry per point: the other side's
    // object, and a normal pointing from it toward the body. Triggers are left out.
    struct BodyContact
    {
        SceneObject* other = nullptr;
        ContactPoint contact;
    };
    std::vector<BodyContact> ContactsOf(const RigidBody& body) const;
    // The nearest surface a body's solids would meet moved by motion from where they are, as a
    // continuous body's step sweeps them (triggers and faces it moves away from left out); the hit's
    // point is where the body's origin stops and its normal faces the body.
    std::optional<RaycastHit> SweepBody(const RigidBody& body, Vec3 motion);

    // Wireframes of every collider and wheel, coloured by kind.
    void BuildDebugLines(PhysicsDebugLines& out);

    // Applies pending scene changes to the simulation now; steps and queries do it themselves.
    void SyncWithScene();

    int GetBodyCount() const;
    int GetColliderCount() const;
    // Distinct triangle-mesh shapes alive; copies of a template share one.
    int GetMeshShapeCount() const;

    struct Impl;

private:
    friend class Collider;
    friend class RigidBody;
    friend class WheelCollider;

    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void MarkColliderChanged(Collider& collider);
    void AddBody(RigidBody& body);
    void RemoveBody(RigidBody& body);
    void MarkBodyChanged(RigidBody& body);
    void AddWheel(WheelCollider& wheel);
    void RemoveWheel(WheelCollider& wheel);
    // A re-parenting may move colliders between bodies.
    void MarkHierarchyChanged();

    std::unique_ptr<Impl> m_impl;
};

} // namespace fr
