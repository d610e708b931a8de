/*
 * Answers ray and contact questions from the Bullet world in terms of colliders, scene objects and
 * rigid bodies. Both public ray functions call Sync and then share Impl::Raycast, which does not
 * sync by itself; it casts with a callback that gathers raw hits, then translates and sorts them.
 * ContactsOf casts nothing and does not sync: it reads the manifolds the dispatcher already holds,
 * so its answer is as old as the last collision detection.
 */
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/RigidBody.h"

#include <algorithm>
#include <cmath>

namespace fr
{
namespace
{

// Bullet works in single precision: rays beyond this reach lose their accuracy anyway.
constexpr float LongestRay = 100000.0f;

// Collects every hit, keeping the nearest per collider: a ray through the edge shared by two
// triangles of one mesh meets both.
class AllHitsCallback : public btCollisionWorld::RayResultCallback
{
public:
    // A raw hit. The child is the index within a body's compound shape, or -1 for other objects;
    // the fraction runs from 0 at the ray's start to 1 at its end.
    struct Hit
    {
        const btCollisionObject* object = nullptr;
        int child = -1;
        btScalar fraction = 1;
        btVector3 normal;
    };

    AllHitsCallback(bool isIncludeTriggers, bool isNearestOnly, const btCollisionObject* ignored)
        : m_isIncludeTriggers(isIncludeTriggers), m_isNearestOnly(isNearestOnly), m_ignored(ignored)
    {
        m_collisionFilterGroup = PhysicsGroup::All;
        m_collisionFilterMask = PhysicsGroup::All;
    }

    // Replaces Bullet's own filter, which would also test the object's mask against the ray's
    // group; here an object's mask cannot hide it from a ray.
    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (object == m_ignored)
        {
            return false;
        }
        if (!m_isIncludeTriggers &&
            (object->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0)
        {
            return false;
        }
        return (proxy->m_collisionFilterGroup & m_collisionFilterMask) != 0;
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool isNormalInWorldSpace) override
    {
        const btCollisionObject* object = result.m_collisionObject;
        int child = -1;
        // For a triangle mesh the same field holds a triangle number, which must not be taken for
        // a child index, hence the check for a body. The shape info may also be null.
        if (object->getUserIndex() == static_cast<int>(EnPhysicsOwner::Body) &&
            result.m_localShapeInfo != nullptr)
        {
            // Compound children report their index here.
            child = result.m_localShapeInfo->m_triangleIndex;
        }
        const btVector3 normal = isNormalInWorldSpace
                                     ? result.m_hitNormalLocal
                                     : object->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        if (m_isNearestOnly)
        {
            // Bullet offers nearer hits only from here on: the ray is cut at this one.
            hits.assign(1, {object, child, result.m_hitFraction, normal});
            // After a hit at 0.6 the ray ends there; one at 0.3 then replaces it, and the list
            // never grows past one entry.
            m_closestHitFraction = result.m_hitFraction;
            m_collisionObject = object;
            return m_closestHitFraction;
        }
        const auto same = std::find_if(hits.begin(), hits.end(),
                                       [object, child](const Hit& hit)
                                       { return hit.object == object && hit.child == child; });
        if (same == hits.end())
        {
            hits.push_back({object, child, result.m_hitFraction, normal});
        }
        else if (result.m_hitFraction < same->fraction)
        {
            // Fraction and normal change together, so the normal stays that of the nearest
            // triangle.
            same->fraction = result.m_hitFraction;
            same->normal = normal;
        }
        m_collisionObject = object;
        // Keep the whole ray: every hit counts, not just the nearest.
        return m_closestHitFraction;
    }

    std::vector<Hit> hits;

private:
    bool m_isIncludeTriggers;
    bool m_isNearestOnly;
    const btCollisionObject* m_ignored;
};

} // namespace

// Gives the body's object for a collider that moves with one, so hits on different parts of a
// compound lead to the same object.
SceneObject& RaycastHit::GetAttachedObject() const
{
    return rigidBody != nullptr ? rigidBody->GetObject() : *object;
}

std::vector<RaycastHit> PhysicsWorld::Impl::Raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                                    bool isIncludeTriggers, bool isNearestOnly,
                                                    const btCollisionObject* ignored)
{
    std::vector<RaycastHit> found;
    const float length = glm::length(direction);
    // The negated comparisons also turn away NaN, which fails every comparison. An infinite
    // maxDistance passes and is cut to LongestRay below.
    if (!(length > 1e-8f) || !(maxDistance > 0.0f) || !std::isfinite(length))
    {
        return found;
    }
    // The direction may have any length; maxDistance is in world units. A direction of (0, 0, 2)
    // with a maxDistance of 10 still reaches 10 units.
    const Vec3 unit = direction / length;
    const float reach = std::min(maxDistance, LongestRay);
    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(origin + unit * reach);
    AllHitsCallback callback(isIncludeTriggers, isNearestOnly, ignored);
    world->rayTest(from, to, callback);
    for (const AllHitsCallback::Hit& hit : callback.hits)
    {
        PhysicsColliderEntry* entry = ColliderOfContact(hit.object, hit.child);
        if (entry == nullptr)
        {
            continue;
        }
        RaycastHit result;
        result.collider = entry->collider;
        result.object = &entry->collider->GetObject();
        result.rigidBody = entry->body != nullptr ? entry->body->component : nullptr;
        // Fractions refer to the ray actually cast, so they scale with reach, not maxDistance:
        // with a maxDistance of 200000, a fraction of 0.5 means 50000.
        result.distance = static_cast<float>(hit.fraction) * reach;
        result.point = origin + unit * result.distance;
        // A zero normal cannot be normalised; the surface is then taken to face straight back
        // along the ray.
        const btVector3 normal = hit.normal.fuzzyZero() ? -ToBt(unit) : hit.normal.normalized();
        result.normal = ToVec3(normal);
        found.push_back(result);
    }
    // Bullet reports hits in no order of distance. Hits at equal distance keep the order in which
    // they were reported.
    std::stable_sort(found.begin(), found.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return found;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                                 bool isIncludeTriggers)
{
    m_impl->Sync();
    return m_impl->Raycast(origin, direction, maxDistance, isIncludeTriggers, false, nullptr);
}

std::optional<RaycastHit> PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, float maxDistance,
                                                bool isIncludeTriggers)
{
    m_impl->Sync();
    // With isNearestOnly set, the list holds one hit at most, so the front is the nearest.
    std::vector<RaycastHit> hits =
        m_impl->Raycast(origin, direction, maxDistance, isIncludeTriggers, true, nullptr);
    if (hits.empty())
    {
        return std::nullopt;
    }
    return hits.front();
}

// Gives one entry per contact point, not per object: a box resting flat on a road can list that
// road several times. A body without an entry or a Bullet body gives an empty list.
std::vector<PhysicsWorld::BodyContact> PhysicsWorld::ContactsOf(const RigidBody& body) const
{
    std::vector<BodyContact> contacts;
    const PhysicsBodyEntry* entry = body.m_entry;
    if (entry == nullptr || !entry->body)
    {
        return contacts;
    }
    const btCollisionObject* self = entry->body.get();
    btCollisionDispatcher& dispatcher = *m_impl->dispatcher;
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m)
    {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(m);
        // Bullet may hold the body on either side of a manifold; this flag picks the matching
        // index, point and sign of the normal below.
        const bool isSelfA = manifold.getBody0() == self;
        if (!isSelfA && manifold.getBody1() != self)
        {
            continue;
        }
        const btCollisionObject* other = isSelfA ? manifold.getBody1() : manifold.getBody0();
        if ((other->getCollisionFlags() & btCollisionObject::CF_NO_CONTACT_RESPONSE) != 0)
        {
            continue;
        }
        const bool isOtherBody = other->getUserIndex() == static_cast<int>(EnPhysicsOwner::Body);
        for (int p = 0; p < manifold.getNumContacts(); ++p)
        {
            const btManifoldPoint& point = manifold.getContactPoint(p);
            // Bullet keeps points for shapes that are near but apart. Unlike the begin events,
            // this applies the limit to every point, whether or not the pair touched before.
            if (point.getDistance() > TouchSeparation)
            {
                continue;
            }
            const PhysicsColliderEntry* collider = m_impl->ColliderOfContact(
                other, isOtherBody ? (isSelfA ? point.m_index1 : point.m_index0) : -1);
            // The flag tested above belongs to the whole Bullet object, whereas being a trigger is
            // a property of each collider, so it is checked here as well.
            if (collider == nullptr || collider->collider->IsTrigger())
            {
                continue;
            }
            BodyContact found;
            found.other = &collider->collider->GetObject();
            // Bullet's normal points from B toward A.
            found.contact.normal = ToVec3(point.m_normalWorldOnB) * (isSelfA ? 1.0f : -1.0f);
            // The point is taken on the surface of the body asked about, and the normal points
            // toward that body.
            found.contact.point = ToVec3(isSelfA ? point.getPositionWorldOnA() : point.getPositionWorldOnB());
            found.contact.separation = static_cast<float>(point.getDistance());
            contacts.push_back(found);
        }
    }
    return contacts;
}

} // namespace fr
