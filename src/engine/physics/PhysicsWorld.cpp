/*
 * Registers colliders, bodies and wheels and runs the fixed simulation step. Adding or changing a
 * part mostly just sets flags, and the Bullet objects are built in the Sync that opens the next
 * step. Pending forces then go into Bullet, wheels and sweeps adjust the bodies, Bullet steps, and
 * the new poses are written back to the nodes before events go out. Components hold a pointer to
 * their world, and bodies also one to their entry, which removal and destruction clear.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"

#include <algorithm>

namespace fr
{
namespace
{

constexpr int ContactPoolSize = 256;

// Replaces Bullet's product of the two values: 0.8 against 0.2 gives 0.5 here, not 0.16.
btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b)
{
    return (a->getFriction() + b->getFriction()) * btScalar(0.5);
}

// With the average, a fully bouncy body (1) on a dead surface (0) still bounces with 0.5, where
// Bullet's product would give 0.
btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b)
{
    return (a->getRestitution() + b->getRestitution()) * btScalar(0.5);
}

// Contacts on a triangle mesh take the mesh's smooth normal near shared edges, so that a body
// sliding over a flat course does not trip on the seams between its triangles.
bool SmoothMeshEdges(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                     const btCollisionObjectWrapper* b, int partB, int indexB)
{
    // Bullet's helper expects the mesh side first, so the two objects are passed in swapped order.
    // It leaves the point alone if that side is not a triangle.
    btAdjustInternalEdgeContacts(point, b, a, partB, indexB);
    return false;
}

// Before the step, so a turn rate the game set above the limit is not integrated either, and
// after it, so contacts cannot spin the body past the limit.
void ClampTurnRate(float maxAngularVelocity, btRigidBody& body)
{
    const btScalar limit = std::max(maxAngularVelocity, 0.0f);
    const btVector3 angular = body.getAngularVelocity();
    // Shortens the vector and keeps its axis: with a limit of 7, a rate of 14 is scaled by 0.5.
    // The limit is at least 0, so the length is above zero whenever it is divided by.
    if (angular.length2() > limit * limit)
    {
        body.setAngularVelocity(angular * (limit / angular.length()));
    }
}

} // namespace

PhysicsWorld::Impl::Impl()
{
    // These callbacks are global to Bullet, so they apply to each world in the process and not
    // just to this one.
    gCalculateCombinedFrictionCallback = &AverageFriction;
    gCalculateCombinedRestitutionCallback = &AverageRestitution;
    gContactAddedCallback = &SmoothMeshEdges;
    // Bullet's pools start at 4,096 contacts and pair algorithms (4 MB); a course has a car, its
    // coins and the pieces it touches. Past the pools Bullet allocates each one on its own.
    btDefaultCollisionConstructionInfo sizes;
    sizes.m_defaultMaxPersistentManifoldPoolSize = ContactPoolSize;
    sizes.m_defaultMaxCollisionAlgorithmPoolSize = ContactPoolSize;
    configuration = std::make_unique<btDefaultCollisionConfiguration>(sizes);
    dispatcher = std::make_unique<btCollisionDispatcher>(configuration.get());
    broadphase = std::make_unique<btDbvtBroadphase>();
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    // The world keeps raw pointers to the four parts made above, so they must outlive it.
    world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                                      configuration.get());
    world->setGravity(btVector3(0, btScalar(-9.81), 0));
    // Static objects change only when their node moves; those get their bounds updated then.
    world->setForceUpdateAllAabbs(false);
}

// Takes the objects out of the world while their entries still exist, and clears the back pointers
// of components that may live on. A solid inside a body has no object of its own, hence the check.
PhysicsWorld::Impl::~Impl()
{
    for (auto& entry : colliders)
    {
        if (entry->object)
        {
            world->removeCollisionObject(entry->object.get());
        }
        entry->collider->m_world = nullptr;
        entry->collider->m_entryId = 0;
    }
    for (auto& entry : bodies)
    {
        if (entry->body)
        {
            world->removeRigidBody(entry->body.get());
        }
        entry->component->m_world = nullptr;
        entry->component->m_entry = nullptr;
    }
    for (WheelCollider* wheel : wheels)
    {
        wheel->m_world = nullptr;
    }
}

// Binary search, which needs the list sorted by id. AddCollider appends rising ids and erasing
// keeps the order, so nothing may be inserted elsewhere or reordered. An unknown id gives null.
PhysicsColliderEntry* PhysicsWorld::Impl::FindCollider(std::uint32_t id) const
{
    const auto it =
        std::lower_bound(colliders.begin(), colliders.end(), id,
                         [](const auto& entry, std::uint32_t value) { return entry->id < value; });
    return it != colliders.end() && (*it)->id == id ? it->get() : nullptr;
}

PhysicsColliderEntry* PhysicsWorld::Impl::ColliderOfContact(const btCollisionObject* object,
                                                            int childIndex) const
{
    // The user index says what the user pointer refers to, and it must be checked before the cast.
    if (object->getUserIndex() == static_cast<int>(EnPhysicsOwner::Collider))
    {
        return static_cast<PhysicsColliderEntry*>(object->getUserPointer());
    }
    const auto* body = static_cast<const PhysicsBodyEntry*>(object->getUserPointer());
    // RebuildBody adds one child shape per solid in list order, so a compound's child index is
    // also an index into solids. An index out of range falls back to the first solid, or to null
    // if there is none.
    if (childIndex < 0 || childIndex >= static_cast<int>(body->solids.size()))
    {
        return body->solids.empty() ? nullptr : body->solids.front();
    }
    return body->solids[static_cast<std::size_t>(childIndex)];
}

PhysicsWorld::PhysicsWorld() : m_impl(std::make_unique<Impl>())
{
}

// Defined here because deleting the implementation needs its complete type.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld* PhysicsWorld::Find(const Component& component)
{
    return component.GetEngine().GetModule<PhysicsWorld>();
}

// A collider that already belongs to a world is left alone, so adding it twice makes one entry. No
// Bullet object exists until the next Sync.
void PhysicsWorld::AddCollider(Collider& collider)
{
    if (collider.m_world != nullptr)
    {
        return;
    }
    auto entry = std::make_unique<PhysicsColliderEntry>();
    entry->id = m_impl->nextId++;
    entry->collider = &collider;
    entry->node = &collider.GetNode();
    collider.m_world = this;
    collider.m_entryId = entry->id;
    m_impl->colliders.push_back(std::move(entry));
    m_impl->isAnyUnresolved = true;
}

void PhysicsWorld::RemoveCollider(Collider& collider)
{
    if (collider.m_world != this)
    {
        return;
    }
    if (PhysicsColliderEntry* entry = m_impl->FindCollider(collider.m_entryId))
    {
        m_impl->RemoveCollider(*entry);
    }
    collider.m_world = nullptr;
    collider.m_entryId = 0;
}

void PhysicsWorld::Impl::RemoveCollider(PhysicsColliderEntry& entry)
{
    Detach(entry);
    // The id is copied because erasing destroys the entry that the reference points to.
    const std::uint32_t id = entry.id;
    std::erase_if(colliders, [id](const auto& e) { return e->id == id; });
}

void PhysicsWorld::MarkColliderChanged(Collider& collider)
{
    if (PhysicsColliderEntry* entry = m_impl->FindCollider(collider.m_entryId))
    {
        // Trigger or solid, shape or material: rebuilding its part covers all of them.
        m_impl->Detach(*entry);
        entry->isResolved = false;
        // The owner may well be the same as before, so this flag makes sure that ResolveOwner does
        // not return early.
        entry->isShapeDirty = true;
        m_impl->isAnyUnresolved = true;
    }
}

void PhysicsWorld::AddBody(RigidBody& body)
{
    if (body.m_world != nullptr)
    {
        return;
    }
    auto entry = std::make_unique<PhysicsBodyEntry>();
    entry->component = &body;
    body.m_world = this;
    // The list holds pointers to entries, so this address stays valid when the list grows.
    body.m_entry = entry.get();
    m_impl->bodies.push_back(std::move(entry));
    // Colliders already in the scene may sit below the new body, so all of them look for their
    // owner again.
    MarkHierarchyChanged();
}

// Hands the colliders back and saves the velocities in the component, from where RebuildBody takes
// them if the body is added again.
void PhysicsWorld::RemoveBody(RigidBody& body)
{
    if (body.m_world != this)
    {
        return;
    }
    auto& bodies = m_impl->bodies;
    const auto it =
        std::find_if(bodies.begin(), bodies.end(), [&body](const auto& e) { return e->component == &body; });
    if (it != bodies.end())
    {
        PhysicsBodyEntry& entry = **it;
        if (entry.body)
        {
            body.m_velocity = ToVec3(entry.body->getLinearVelocity());
            body.m_angularVelocity = ToVec3(entry.body->getAngularVelocity());
            m_impl->world->removeRigidBody(entry.body.get());
        }
        // Its colliders fall back to whatever owns them now.
        for (PhysicsColliderEntry* collider : entry.solids)
        {
            collider->body = nullptr;
        }
        for (PhysicsColliderEntry* collider : entry.triggers)
        {
            // The object was set up to ride on this body and must not be kept. With the owner gone
            // and an object still there, ResolveOwner would see nothing to do, so dropping it
            // forces a new one.
            if (collider->object)
            {
                m_impl->world->removeCollisionObject(collider->object.get());
                collider->object.reset();
            }
            collider->body = nullptr;
        }
        entry.solids.clear();
        entry.triggers.clear();
        // Destroys the entry and its Bullet body, so the lists had to be released and the body
        // taken out of the world before this.
        bodies.erase(it);
    }
    body.m_world = nullptr;
    body.m_entry = nullptr;
    MarkHierarchyChanged();
}

// Applies settings in place, without a rebuild. Before the first Sync there is no Bullet body and
// the call has no effect, but RebuildBody applies the settings when it makes one.
void PhysicsWorld::MarkBodyChanged(RigidBody& body)
{
    if (body.m_entry != nullptr)
    {
        m_impl->ApplyBodySettings(*body.m_entry);
    }
}

// The list keeps a plain pointer, so a wheel must be removed before it is destroyed.
void PhysicsWorld::AddWheel(WheelCollider& wheel)
{
    if (wheel.m_world == nullptr)
    {
        wheel.m_world = this;
        m_impl->wheels.push_back(&wheel);
    }
}

void PhysicsWorld::RemoveWheel(WheelCollider& wheel)
{
    std::erase(m_impl->wheels, &wheel);
    wheel.m_world = nullptr;
    wheel.m_groundHit.reset();
}

// Only sets a flag, so many changes between two steps cost a single resolve pass.
void PhysicsWorld::MarkHierarchyChanged()
{
    m_impl->isAllUnresolved = true;
}

int PhysicsWorld::GetBodyCount() const
{
    return static_cast<int>(m_impl->bodies.size());
}

int PhysicsWorld::GetColliderCount() const
{
    return static_cast<int>(m_impl->colliders.size());
}

int PhysicsWorld::GetMeshShapeCount() const
{
    m_impl->PruneMeshShapes();
    return static_cast<int>(m_impl->meshShapes.size());
}

Vec3 PhysicsWorld::GetGravity() const
{
    return ToVec3(m_impl->world->getGravity());
}

void PhysicsWorld::SetGravity(Vec3 gravity)
{
    m_impl->world->setGravity(ToBt(gravity));
    // Bullet passes new gravity on to awake bodies only. Going through each body reaches the
    // sleeping ones too, wakes them, and keeps gravity at zero where it is turned off.
    for (auto& entry : m_impl->bodies)
    {
        if (entry->body)
        {
            m_impl->ApplyBodySettings(*entry);
        }
    }
}

void PhysicsWorld::SyncWithScene()
{
    m_impl->Sync();
}

void PhysicsWorld::OnPhysicsStep(Engine&, float deltaTime)
{
    m_impl->Step(deltaTime);
}

void PhysicsWorld::Step(float deltaTime)
{
    m_impl->Step(deltaTime);
}

// The order matters: the sweep predicts this step's velocity from the total force, so pending
// forces and wheel springs must be applied before it. A delta of zero or less does nothing, which
// also protects the division by it in BeforeStep.
void PhysicsWorld::Impl::Step(float deltaTime)
{
    if (deltaTime <= 0.0f)
    {
        return;
    }
    Sync();
    BeforeStep(deltaTime);
    UpdateWheels();
    SweepContinuousBodies(deltaTime);
    // One step of exactly the fixed time: the engine owns the fixed-rate loop.
    world->stepSimulation(deltaTime, 0);
    AfterStep();
    CollectAndDeliverEvents();
}

void PhysicsWorld::Impl::BeforeStep(float deltaTime)
{
    // ApplyBodySettings resets the stored delta to 0, which no accepted step can equal, so changed
    // drag is picked up here. Otherwise the powers are worked out just when the step length
    // changes.
    const bool isNewDelta = deltaTime != lastDeltaTime;
    lastDeltaTime = deltaTime;
    for (auto& entry : bodies)
    {
        if (!entry->body)
        {
            continue;
        }
        btRigidBody& body = *entry->body;
        const RigidBody& component = *entry->component;
        if (isNewDelta)
        {
            // Drag takes v to v / (1 + drag * dt) each step; Bullet's damping is per second.
            const auto perSecond = [deltaTime](float drag)
            {
                // With drag 1 and a step of 0.02, keep is 1 / 1.02 = 0.980 and the damping about
                // 0.628. Bullet then scales by (1 - 0.628) to the power 0.02, which is 0.980
                // again.
                const double keep = 1.0 / (1.0 + static_cast<double>(drag) * deltaTime);
                return static_cast<btScalar>(1.0 - std::pow(keep, 1.0 / deltaTime));
            };
            body.setDamping(perSecond(std::max(component.m_drag, 0.0f)),
                            perSecond(std::max(component.m_angularDrag, 0.0f)));
        }
        // Force is acceleration times mass: 3 on a body of mass 2 becomes 6. RebuildBody keeps the
        // mass above zero, so the inverse mass can be divided by.
        const btVector3 accelerationForce =
            ToBt(entry->pendingAcceleration) * (btScalar(1) / body.getInvMass());
        // A sleeping body would not respond to a force, so it is woken, but only if there is
        // something to apply. Otherwise no body could ever rest.
        if (entry->pendingForce != Vec3(0.0f) || !accelerationForce.isZero())
        {
            body.applyCentralForce(ToBt(entry->pendingForce) + accelerationForce);
            body.activate(true);
        }
        if (entry->pendingTorque != Vec3(0.0f))
        {
            body.applyTorque(ToBt(entry->pendingTorque));
            body.activate(true);
        }
        if (entry->pendingAngularAcceleration != Vec3(0.0f))
        {
            // Goes straight into the velocity, so the body's inertia plays no part. Unlike
            // applyTorque, this does not apply the angular factor by itself, so frozen axes are
            // masked by hand.
            body.setAngularVelocity(body.getAngularVelocity() +
                                    ToBt(entry->pendingAngularAcceleration * deltaTime) *
                                        body.getAngularFactor());
            body.activate(true);
        }
        // Requests last for one step and must be made again for a lasting push.
        entry->pendingForce = Vec3(0.0f);
        entry->pendingAcceleration = Vec3(0.0f);
        entry->pendingTorque = Vec3(0.0f);
        entry->pendingAngularAcceleration = Vec3(0.0f);
        ClampTurnRate(entry->component->m_maxAngularVelocity, body);
        // Taken before the sweep and the contacts can cut the velocity, so the speed of the
        // approach is still known after the step.
        entry->preStepVelocity = ToVec3(body.getLinearVelocity());
    }
}

void PhysicsWorld::Impl::AfterStep()
{
    for (auto& entry : bodies)
    {
        if (!entry->body)
        {
            continue;
        }
        btRigidBody& body = *entry->body;
        ClampTurnRate(entry->component->m_maxAngularVelocity, body);
        // A sleeping body has not moved, so its node and stamp stay untouched.
        if (body.getActivationState() == ISLAND_SLEEPING)
        {
            continue;
        }
        Node& node = entry->component->GetNode();
        const btTransform& transform = body.getWorldTransform();
        node.SetPlacement(ToVec3(transform.getOrigin()), ToQuat(transform.getRotation()));
        // Read after the node is placed. With the old stamp, the next Sync would take this write
        // for a move made by the scene, place the body again and wake it, so it would never come
        // to rest.
        entry->stamp = node.GetChangeStamp();
        for (PhysicsColliderEntry* trigger : entry->triggers)
        {
            if (trigger->object)
            {
                // The trigger's pose comes from its own node, so this has to wait until the body's
                // node is placed.
                PlaceOwnObject(*trigger);
                world->updateSingleAabb(trigger->object.get());
                // Marks the placement as done, so the next Sync does not repeat it.
                trigger->stamp = trigger->collider->GetNode().GetChangeStamp();
            }
        }
    }
}

} // namespace fr
