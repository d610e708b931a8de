/*
 * Turns the contact points Bullet holds after a step into begin events. A first pass over the
 * manifolds gathers the collider pairs that were not in contact at the previous call, and a second
 * pass tells both sides of each new pair. The sets touching and overlapping carry the state from
 * call to call, so a lasting contact is reported once and must be absent for a call before it can
 * be reported again. Pairs are held as ids, not pointers, because handlers run during the second
 * pass and can remove colliders.
 */
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneManager.h"

#include <algorithm>

// Contact-begin and trigger-enter events, found in the step's contact manifolds.

namespace fr
{
namespace
{

// The smaller id goes into the upper 32 bits, so the order of the arguments does not matter: (7,
// 3) and (3, 7) both give 3 << 32 | 7.
std::uint64_t PairKey(std::uint32_t a, std::uint32_t b)
{
    if (a > b)
    {
        std::swap(a, b);
    }
    return (static_cast<std::uint64_t>(a) << 32) | b;
}

// A pair that has just come into contact. Its a and b keep the order of the first point found, and
// later points are turned to match it.
struct PendingPair
{
    std::uint32_t a = 0;
    std::uint32_t b = 0;
    bool isTrigger = false;
    std::vector<ContactPoint> contacts; // normals point from b toward a
};

// One velocity for the whole body, wherever the contact lies; a collider without a body counts as
// standing still.
Vec3 VelocityOf(const PhysicsColliderEntry& entry)
{
    return entry.body != nullptr ? entry.body->preStepVelocity : Vec3(0.0f);
}

// Null when the body sits on the collider's own object, so that the delivery loops do not tell the
// same object twice.
SceneObject* BodyObjectOf(const PhysicsColliderEntry& entry)
{
    if (entry.body == nullptr)
    {
        return nullptr;
    }
    SceneObject& object = entry.body->component->GetObject();
    return &object != &entry.collider->GetObject() ? &object : nullptr;
}

// A rigid body meets a trigger as one: its first solid stands for all of them, so a car of
// several boxes enters a coin or goal volume once, whichever box reaches it first.
PhysicsColliderEntry* TriggerSide(PhysicsColliderEntry* entry)
{
    if (entry->collider->IsTrigger() || entry->body == nullptr || entry->body->solids.empty())
    {
        return entry;
    }
    return entry->body->solids.front();
}

} // namespace

void PhysicsWorld::Impl::CollectAndDeliverEvents()
{
    std::vector<PendingPair> pairs;
    std::unordered_set<std::uint64_t> nowTouching;
    std::unordered_set<std::uint64_t> nowOverlapping;
    const int manifoldCount = dispatcher->getNumManifolds();
    for (int m = 0; m < manifoldCount; ++m)
    {
        const btPersistentManifold& manifold = *dispatcher->getManifoldByIndexInternal(m);
        const int pointCount = manifold.getNumContacts();
        // Bullet keeps a manifold while two bounding volumes overlap, even if the shapes have no
        // contact point.
        if (pointCount == 0)
        {
            continue;
        }
        const btCollisionObject* objectA = manifold.getBody0();
        const btCollisionObject* objectB = manifold.getBody1();
        const bool isBodyA = objectA->getUserIndex() == static_cast<int>(EnPhysicsOwner::Body);
        const bool isBodyB = objectB->getUserIndex() == static_cast<int>(EnPhysicsOwner::Body);
        for (int p = 0; p < pointCount; ++p)
        {
            const btManifoldPoint& point = manifold.getContactPoint(p);
            PhysicsColliderEntry* a = ColliderOfContact(objectA, isBodyA ? point.m_index0 : -1);
            PhysicsColliderEntry* b = ColliderOfContact(objectB, isBodyB ? point.m_index1 : -1);
            if (a == nullptr || b == nullptr)
            {
                continue;
            }
            const bool isTrigger = a->collider->IsTrigger() || b->collider->IsTrigger();
            if (isTrigger)
            {
                // This has to happen before the key is built: all solids of a body then share one
                // key per trigger.
                a = TriggerSide(a);
                b = TriggerSide(b);
            }
            const std::uint64_t key = PairKey(a->id, b->id);
            const btScalar separation = point.getDistance();
            bool isInContact = false;
            if (isTrigger)
            {
                isInContact = separation <= 0;
            }
            else
            {
                // A solid pair already touching stays so while Bullet keeps a point for it, even
                // beyond TouchSeparation. Without this, a body jittering around the limit would
                // begin the same contact again and again.
                isInContact = separation <= TouchSeparation || touching.count(key) != 0;
            }
            if (!isInContact)
            {
                continue;
            }
            auto& current = isTrigger ? nowOverlapping : nowTouching;
            const auto& previous = isTrigger ? overlapping : touching;
            // Recorded before the check below, since a continuing pair left out of the new set
            // would be reported as new at the next call.
            current.insert(key);
            if (previous.count(key) != 0)
            {
                continue;
            }
            auto pending =
                std::find_if(pairs.begin(), pairs.end(),
                             [key](const PendingPair& pair) { return PairKey(pair.a, pair.b) == key; });
            if (pending == pairs.end())
            {
                pairs.push_back({a->id, b->id, isTrigger, {}});
                pending = pairs.end() - 1;
            }
            // Bullet's normal points from B toward A.
            const bool isSameOrder = pending->a == a->id;
            ContactPoint contact;
            // If this manifold lists the pair the other way round, B's point and the flipped
            // normal keep the contact relative to pending->a.
            contact.point = ToVec3(isSameOrder ? point.getPositionWorldOnA() : point.getPositionWorldOnB());
            contact.normal = ToVec3(point.m_normalWorldOnB) * (isSameOrder ? 1.0f : -1.0f);
            contact.separation = static_cast<float>(separation);
            pending->contacts.push_back(contact);
        }
    }
    // Replaced even when no pair is new, so that ended contacts are forgotten, and before handlers
    // run.
    touching = std::move(nowTouching);
    overlapping = std::move(nowOverlapping);
    if (pairs.empty())
    {
        return;
    }

    // Handlers may disable, move or destroy anything; each delivery checks both sides again.
    for (const PendingPair& pair : pairs)
    {
        for (int side = 0; side < 2; ++side)
        {
            const std::uint32_t selfId = side == 0 ? pair.a : pair.b;
            const std::uint32_t otherId = side == 0 ? pair.b : pair.a;
            PhysicsColliderEntry* self = FindCollider(selfId);
            PhysicsColliderEntry* other = FindCollider(otherId);
            if (self == nullptr || other == nullptr)
            {
                break;
            }
            SceneObject* targets[2] = {&self->collider->GetObject(), BodyObjectOf(*self)};
            SceneManager& scenes = self->collider->GetObject().GetManager();
            if (pair.isTrigger)
            {
                for (SceneObject* target : targets)
                {
                    // The handler of the first target may have removed either collider, so the
                    // entries are looked up again before they are used.
                    self = FindCollider(selfId);
                    other = FindCollider(otherId);
                    if (target != nullptr && self != nullptr && other != nullptr)
                    {
                        scenes.DispatchTriggerEnter(*target, other->collider->GetObject());
                    }
                }
                continue;
            }
            Collision collision;
            collision.other = &other->collider->GetObject();
            collision.otherCollider = other->collider;
            collision.otherRigidBody = other->body != nullptr ? other->body->component : nullptr;
            collision.collider = self->collider;
            // A receiver moving at 10 along Z into a static collider gets 0 - 10 = -10 along Z.
            collision.relativeVelocity = VelocityOf(*other) - VelocityOf(*self);
            collision.contacts = pair.contacts;
            // Stored normals point toward a; when b receives, they are flipped to point toward b.
            if (side == 1)
            {
                for (ContactPoint& contact : collision.contacts)
                {
                    contact.normal = -contact.normal;
                }
            }
            for (SceneObject* target : targets)
            {
                if (target != nullptr && FindCollider(selfId) != nullptr && FindCollider(otherId) != nullptr)
                {
                    scenes.DispatchCollisionBegin(*target, collision);
                }
            }
        }
    }
}

} // namespace fr
