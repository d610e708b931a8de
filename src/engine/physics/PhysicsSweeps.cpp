#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/RigidBody.h"

#include <algorithm>

namespace fr
{
namespace
{

// The nearest surface a swept solid would run into: not the body itself, not a trigger, and only
// faces that the motion goes into, so the road a car drives along or leaves upward never counts.
class SweepCallback : public btCollisionWorld::ClosestConvexResultCallback
{
public:
    SweepCallback(const btCollisionObject& self, const btVector3& from, const btVector3& to)
        : ClosestConvexResultCallback(from, to), m_self(self), m_motion(to - from)
    {
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override
    {
        const auto* other = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        if (other == &m_self || other->hasContactResponse() == false)
        {
            return false;
        }
        return ClosestConvexResultCallback::needsCollision(proxy);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool isNormalInWorldSpace) override
    {
        const btVector3 normal =
            isNormalInWorldSpace
                ? result.m_hitNormalLocal
                : result.m_hitCollisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
        if (normal.dot(m_motion) >= btScalar(0))
        {
            return btScalar(1);
        }
        return ClosestConvexResultCallback::addSingleResult(result, true);
    }

private:
    const btCollisionObject& m_self;
    btVector3 m_motion;
};

// Two passes: a car driven into a wall's foot meets the wall, then the road.
constexpr int Passes = 2;
// Surfaces facing up more than this are ground (roads, slopes, banks); steeper ones are walls.
constexpr btScalar GroundNormalY = btScalar(0.6);

} // namespace

PhysicsWorld::Impl::SweepResult PhysicsWorld::Impl::SweepBody(const PhysicsBodyEntry& entry,
                                                              const btVector3& motion)
{
    SweepResult result;
    const btRigidBody& body = *entry.body;
    const auto* compound = static_cast<const btCompoundShape*>(entry.shape.get());
    const btTransform& placement = body.getWorldTransform();
    for (int i = 0; i < compound->getNumChildShapes(); ++i)
    {
        const btCollisionShape* child = compound->getChildShape(i);
        if (!child->isConvex())
        {
            continue;
        }
        const btTransform from = placement * compound->getChildTransform(i);
        btTransform to = from;
        to.setOrigin(from.getOrigin() + motion);
        SweepCallback callback(body, from.getOrigin(), to.getOrigin());
        callback.m_collisionFilterGroup = body.getBroadphaseHandle()->m_collisionFilterGroup;
        callback.m_collisionFilterMask = body.getBroadphaseHandle()->m_collisionFilterMask;
        world->convexSweepTest(static_cast<const btConvexShape*>(child), from, to, callback);
        // A hit without a usable normal (a degenerate face) tells nothing about a way out.
        if (callback.hasHit() && callback.m_closestHitFraction < result.fraction &&
            callback.m_hitNormalWorld.length2() > btScalar(1e-12))
        {
            result.fraction = callback.m_closestHitFraction;
            result.normal = callback.m_hitNormalWorld.normalized();
            result.object = callback.m_hitCollisionObject;
        }
    }
    return result;
}

std::optional<RaycastHit> PhysicsWorld::SweepBody(const RigidBody& body, Vec3 motion)
{
    SyncWithScene();
    const PhysicsBodyEntry* entry = body.m_entry;
    if (entry == nullptr || !entry->body || entry->solids.empty() || glm::dot(motion, motion) < 1e-8f)
    {
        return std::nullopt;
    }
    const Impl::SweepResult hit = m_impl->SweepBody(*entry, ToBt(motion));
    const PhysicsColliderEntry* collider =
        hit.object != nullptr ? m_impl->ColliderOfContact(hit.object, -1) : nullptr;
    if (hit.fraction >= btScalar(1) || collider == nullptr)
    {
        return std::nullopt;
    }
    RaycastHit result;
    result.object = &collider->collider->GetObject();
    result.collider = collider->collider;
    result.rigidBody = collider->body != nullptr ? collider->body->component : nullptr;
    result.normal = ToVec3(hit.normal);
    result.distance = static_cast<float>(hit.fraction) * Length(motion);
    result.point = body.GetPosition() + motion * static_cast<float>(hit.fraction);
    return result;
}

void PhysicsWorld::Impl::SweepContinuousBodies(float deltaTime)
{
    for (auto& entry : bodies)
    {
        if (!entry->body || !entry->component->m_isContinuousCollision || entry->solids.empty())
        {
            continue;
        }
        btRigidBody& body = *entry->body;
        if (body.getInvMass() <= btScalar(0) || !body.isActive())
        {
            continue;
        }
        // The velocity the step will integrate: today's plus what gravity and the forces add.
        const btVector3 added = (body.getGravity() + body.getTotalForce() * body.getInvMass()) * deltaTime;
        btVector3 velocity = body.getLinearVelocity() + added;
        for (int pass = 0; pass < Passes; ++pass)
        {
            const btVector3 motion = velocity * deltaTime;
            if (motion.length2() < btScalar(1e-8))
            {
                break;
            }
            const SweepResult hit = SweepBody(*entry, motion);
            const btScalar nearest = hit.fraction;
            const btVector3 normal = hit.normal;
            if (nearest >= btScalar(1))
            {
                break;
            }
            if (normal.y() > GroundNormalY)
            {
                // Ground: only a fall is cut short, to land on it. Driving on, the body is not thrown
                // up a rise ahead; its contacts and the wheels carry it up there.
                if (velocity.y() < btScalar(0))
                {
                    velocity.setY(velocity.y() * nearest);
                }
                continue;
            }
            // A wall: keep the motion along it and as much of the motion into it as reaches it.
            const btScalar into = velocity.dot(normal);
            velocity -= normal * (into * (btScalar(1) - nearest));
        }
        body.setLinearVelocity(velocity - added);
    }
}

} // namespace fr
