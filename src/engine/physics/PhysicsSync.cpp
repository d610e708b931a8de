/*
 * Compares the scene with what Bullet was last given and rebuilds or moves the parts that differ.
 * Sync drives it in a fixed order: colliders first find their owner, then bodies are rebuilt or
 * moved, then colliders with a Bullet object of their own. A solid collider below a rigid body
 * becomes a child of that body's compound, while triggers and colliders without a body get a
 * separate object. Dirty flags ask for a rebuild, and change stamps saved after each placement
 * show whether a node has moved since. Bullet holds raw pointers into the entries, so objects
 * leave the world before they are freed.
 */
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>

// Bringing the simulation in line with the scene: who owns which collider, shapes, placements.

namespace fr
{
namespace
{

// Takes the lengths of the three basis columns. Lengths are never negative, so a mirror is lost
// here and SplitScale has to put it back.
Vec3 ScaleOf(const Mat4& m)
{
    return {glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))};
}

} // namespace

// Splits a matrix into scale and rotation, since a Bullet transform holds no scale and it has to
// go into the shape. A mirror is put on x whichever axis had it: scale (1, -1, 1) gives a
// determinant of -1, so the split is scale (-1, 1, 1) with a half turn about z, which is the same
// placement.
ScaledRotation SplitScale(const Mat4& m)
{
    ScaledRotation split;
    split.scale = ScaleOf(m);
    // A mirrored placement keeps its mirror in the scale, so that the rest is a rotation.
    if (glm::determinant(glm::mat3(m)) < 0.0f)
    {
        split.scale.x = -split.scale.x;
    }
    // Keeps the sign but holds each divisor at least 1e-6 away from zero. The tiny offset matters
    // for a scale of exactly 0, whose sign would be 0: it becomes 1e-6 and not a division by zero.
    const Vec3 safe = glm::sign(split.scale + Vec3(1e-12f)) * glm::max(glm::abs(split.scale), Vec3(1e-6f));
    const glm::mat3 basis{Vec3(m[0]) / safe.x, Vec3(m[1]) / safe.y, Vec3(m[2]) / safe.z};
    split.rotation = glm::normalize(glm::quat_cast(basis));
    return split;
}

// Multiplies local placements from the child up to, but not including, the ancestor, with each
// parent on the left. The result maps child space to ancestor space and is the identity when both
// are the same node. If the ancestor is not above the child, the walk ends at the root.
Mat4 ChainToAncestor(const Node& child, const Node& ancestor)
{
    Mat4 chain(1.0f);
    for (const Node* node = &child; node != nullptr && node != &ancestor; node = node->GetParent())
    {
        chain = Compose(node->GetLocalPosition(), node->GetLocalRotation(), node->GetLocalScale()) * chain;
    }
    return chain;
}

// ---- scene -> simulation --------------------------------------------------------------------

void PhysicsWorld::Impl::Detach(PhysicsColliderEntry& entry)
{
    // The world keeps a raw pointer to the object, so it must be taken out before the object is
    // freed.
    if (entry.object)
    {
        world->removeCollisionObject(entry.object.get());
        entry.object.reset();
    }
    if (entry.body != nullptr)
    {
        // The collider's trigger flag may have changed since it was listed, so both lists are
        // searched. The one without the entry is left as it is.
        std::erase(entry.body->solids, &entry);
        std::erase(entry.body->triggers, &entry);
        entry.body->isDirty = true;
        entry.body = nullptr;
    }
}

// Finds the nearest registered body, from the collider's own object upward, and files the collider
// under it. A solid with an owner only joins the list here and gets its shape in RebuildBody.
// Triggers, and colliders without an owner, get their own object at once.
void PhysicsWorld::Impl::ResolveOwner(PhysicsColliderEntry& entry)
{
    Collider& collider = *entry.collider;
    PhysicsBodyEntry* owner = nullptr;
    for (SceneObject* object = &collider.GetObject(); object != nullptr && owner == nullptr;
         object = object->GetParent())
    {
        if (RigidBody* body = object->GetComponent<RigidBody>(); body != nullptr && body->m_entry != nullptr)
        {
            owner = body->m_entry;
        }
    }
    const bool isTrigger = collider.IsTrigger();
    // Nothing needs doing if the owner is the same and the collider has the right form: below a
    // body just a trigger has its own object, and without a body an object must exist. A new
    // collider with no body fails the last test, so its object gets built.
    const bool isSame = owner == entry.body && (owner == nullptr || isTrigger == (entry.object != nullptr)) &&
                        (owner != nullptr || entry.object != nullptr);
    entry.isResolved = true;
    if (isSame && !entry.isShapeDirty)
    {
        return;
    }
    Detach(entry);
    // Detach has already run, so a mesh left out here has neither a body nor an object and
    // collides with nothing. It comes through here on later resolve passes too, hence the flag
    // that keeps the warning to one.
    if (owner != nullptr && !isTrigger && collider.GetShape().kind == ColliderShape::EnKind::Mesh)
    {
        if (!entry.isWarned)
        {
            Log::Warning("mesh collider on " + collider.GetObject().GetName() +
                         " is left out of its rigid body: triangle meshes only stand still");
            entry.isWarned = true;
        }
        return;
    }
    entry.body = owner;
    if (owner != nullptr)
    {
        (isTrigger ? owner->triggers : owner->solids).push_back(&entry);
        owner->isDirty = true;
    }
    if (owner == nullptr || isTrigger)
    {
        BuildOwnObject(entry);
    }
}

void PhysicsWorld::Impl::BuildOwnObject(PhysicsColliderEntry& entry)
{
    Collider& collider = *entry.collider;
    Node& node = collider.GetNode();
    // Remembered so that Sync can tell a plain move from a change of scale, which needs a new
    // shape.
    entry.builtScale = SplitScale(node.GetLocalToWorld()).scale;
    entry.shape = BuildShape(entry, entry.builtScale);
    entry.isShapeDirty = false;
    // Without a shape there is no object either. ResolveOwner does not count such a collider as
    // settled, so the next resolve pass tries again.
    if (!entry.shape)
    {
        return;
    }
    entry.object = std::make_unique<btCollisionObject>();
    btCollisionObject& object = *entry.object;
    object.setCollisionShape(entry.shape.get());
    // The pointer and the index belong together: ColliderOfContact reads the index to know which
    // entry type the pointer refers to.
    object.setUserPointer(&entry);
    object.setUserIndex(static_cast<int>(EnPhysicsOwner::Collider));
    object.setFriction(collider.GetMaterial().friction);
    object.setRestitution(collider.GetMaterial().bounciness);
    int flags = object.getCollisionFlags();
    int group = 0;
    int mask = 0;
    if (entry.body != nullptr)
    {
        // A trigger riding on a body: moved after each step, pushes nothing.
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE;
        group = PhysicsGroup::BodyTrigger;
        mask = PhysicsGroup::All;
        // Bullet skips a pair when both objects are inactive. Kept awake, the trigger still
        // overlaps with bodies that have gone to sleep.
        object.setActivationState(DISABLE_DEACTIVATION);
        // Keeps the trigger from reporting the body that carries it. If that body is not built
        // yet, RebuildBody makes the link afterwards.
        if (entry.body->body)
        {
            object.setIgnoreCollisionCheck(entry.body->body.get(), true);
        }
    }
    else
    {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
        if (collider.IsTrigger())
        {
            flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
            group = PhysicsGroup::StaticTrigger;
        }
        else
        {
            group = PhysicsGroup::StaticSolid;
            if (entry.mesh)
            {
                // Bullet calls the contact-added callback just for objects with this flag, so
                // without it the seams of the mesh would not be smoothed.
                flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
            }
        }
        mask = PhysicsGroup::Moving;
        // Static objects are never integrated, and asleep they are skipped by the bounds update.
        object.setActivationState(ISLAND_SLEEPING);
    }
    // Flags and placement come before the add, because Bullet computes the broadphase bounds from
    // the transform at that moment.
    object.setCollisionFlags(flags);
    PlaceOwnObject(entry);
    world->addCollisionObject(&object, group, mask);
    entry.stamp = node.GetChangeStamp();
}

// The centre goes through the full node transform, scale included, while the rotation is stripped
// of scale because the shape already has it. The broadphase is not told, so callers that move an
// object already in the world must update its bounds.
void PhysicsWorld::Impl::PlaceOwnObject(PhysicsColliderEntry& entry)
{
    const Node& node = *entry.node;
    const btTransform transform(ToBt(SplitScale(node.GetLocalToWorld()).rotation),
                                ToBt(node.TransformPoint(entry.collider->GetCenter())));
    entry.object->setWorldTransform(transform);
    entry.object->setInterpolationWorldTransform(transform);
}

void PhysicsWorld::Impl::ApplyBodySettings(PhysicsBodyEntry& entry)
{
    if (!entry.body)
    {
        return;
    }
    const RigidBody& component = *entry.component;
    btRigidBody& body = *entry.body;
    const std::uint32_t c = component.m_constraints;
    // A factor of 0 stops forces and impulses from adding velocity on a frozen axis.
    const btVector3 linearFactor((c & RigidBody::FreezePositionX) ? 0 : 1,
                                 (c & RigidBody::FreezePositionY) ? 0 : 1,
                                 (c & RigidBody::FreezePositionZ) ? 0 : 1);
    const btVector3 angularFactor((c & RigidBody::FreezeRotationX) ? 0 : 1,
                                  (c & RigidBody::FreezeRotationY) ? 0 : 1,
                                  (c & RigidBody::FreezeRotationZ) ? 0 : 1);
    body.setLinearFactor(linearFactor);
    body.setAngularFactor(angularFactor);
    // The factors act on later changes only, so velocity the body already has on a frozen axis is
    // removed here.
    body.setLinearVelocity(body.getLinearVelocity() * linearFactor);
    body.setAngularVelocity(body.getAngularVelocity() * angularFactor);
    // No gyroscopic term: it would turn a body about an axis the game froze.
    body.setFlags(component.m_isUseGravity ? 0 : BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(component.m_isUseGravity ? world->getGravity() : btVector3(0, 0, 0));
    lastDeltaTime = 0.0f; // damping is worked out again for the next step
    body.activate(true);
}

// Builds the Bullet body anew from its list of solids, as compound, inertia and sweep sizes all
// depend on them. Velocities pass through the component, so motion goes on across the rebuild.
void PhysicsWorld::Impl::RebuildBody(PhysicsBodyEntry& entry)
{
    RigidBody& component = *entry.component;
    Node& node = component.GetNode();
    // The old body has to go first: it still points to the compound and child shapes that are
    // replaced below.
    if (entry.body)
    {
        component.m_velocity = ToVec3(entry.body->getLinearVelocity());
        component.m_angularVelocity = ToVec3(entry.body->getAngularVelocity());
        for (PhysicsColliderEntry* trigger : entry.triggers)
        {
            if (trigger->object)
            {
                // The trigger's ignore list holds a raw pointer to the old body, which must be
                // dropped before that body is freed.
                trigger->object->setIgnoreCollisionCheck(entry.body.get(), false);
            }
        }
        world->removeRigidBody(entry.body.get());
        entry.body.reset();
    }
    entry.builtScale = node.GetLossyScale();
    const Mat4 bodyScale = glm::scale(Mat4(1.0f), entry.builtScale);
    std::unique_ptr<btCompoundShape> compound;
    if (!entry.solids.empty())
    {
        compound = std::make_unique<btCompoundShape>(true, static_cast<int>(entry.solids.size()));
    }
    const PhysicsMaterial* material = nullptr;
    btScalar smallestExtent = BT_LARGE_FLOAT;
    for (PhysicsColliderEntry* child : entry.solids)
    {
        Collider& collider = *child->collider;
        child->chainToBody = ChainToAncestor(collider.GetNode(), node);
        child->stamp = collider.GetNode().GetChangeStamp();
        // The body's transform has no scale, so the scale is worked into each child. With a body
        // scale of 2, a child 3 units along x sits at 6.
        const Mat4 placement = bodyScale * child->chainToBody;
        const ScaledRotation split = SplitScale(placement);
        const Vec3 position = Vec3(placement * Vec4(collider.GetCenter(), 1.0f));
        child->shape = BuildShape(*child, split.scale);
        child->isShapeDirty = false;
        if (!child->shape)
        {
            // An unusable shape still takes its slot, so contact indexes match the list.
            child->shape = std::make_unique<btEmptyShape>();
        }
        compound->addChildShape(btTransform(ToBt(split.rotation), ToBt(position)), child->shape.get());
        btVector3 aabbMin;
        btVector3 aabbMax;
        // Measured without the child's rotation, so a thin plate counts as thin however it is
        // turned.
        child->shape->getAabb(btTransform::getIdentity(), aabbMin, aabbMax);
        const btVector3 extent = aabbMax - aabbMin;
        smallestExtent = std::min(smallestExtent, extent[extent.minAxis()]);
        // A body has one friction and one bounciness, and the first solid in the list decides
        // both.
        if (material == nullptr)
        {
            material = &collider.GetMaterial();
        }
    }
    if (compound)
    {
        entry.shape = std::move(compound);
    }
    else
    {
        entry.shape = std::make_unique<btEmptyShape>();
    }

    // Bullet takes a mass of 0 as static, and BeforeStep divides by the inverse mass, so the mass
    // is kept above zero.
    const btScalar mass = std::max(component.m_mass, 1e-6f);
    btVector3 inertia(mass, mass, mass);
    // An empty shape cannot compute an inertia, so a body without solids keeps the mass itself on
    // each axis.
    if (!entry.solids.empty())
    {
        entry.shape->calculateLocalInertia(mass, inertia);
    }
    // No motion state is given, since AfterStep copies the pose to the node itself.
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, entry.shape.get(), inertia);
    info.m_startWorldTransform = btTransform(ToBt(node.GetRotation()), ToBt(node.GetPosition()));
    if (material != nullptr)
    {
        info.m_friction = material->friction;
        info.m_restitution = material->bounciness;
    }
    // Bullet's defaults put slow bodies to sleep; ours sleep only when really still.
    info.m_linearSleepingThreshold = btScalar(0.05);
    info.m_angularSleepingThreshold = btScalar(0.05);
    entry.body = std::make_unique<btRigidBody>(info);
    btRigidBody& body = *entry.body;
    body.setUserPointer(&entry);
    body.setUserIndex(static_cast<int>(EnPhysicsOwner::Body));
    body.setLinearVelocity(ToBt(component.m_velocity));
    body.setAngularVelocity(ToBt(component.m_angularVelocity));
    // With a thinnest side of 0.5 the sweep starts above 0.25 of motion per step, with a sphere of
    // radius 0.2. Without solids, or with a zero extent, Bullet's zero defaults stay and there is
    // no sweep.
    if (smallestExtent < BT_LARGE_FLOAT && smallestExtent > 0)
    {
        // Fast bodies sweep a sphere from step to step, so they cannot pass through a thin road.
        body.setCcdMotionThreshold(smallestExtent * btScalar(0.5));
        body.setCcdSweptSphereRadius(smallestExtent * btScalar(0.4));
    }
    // A body without solids is paired with nothing but still moves under forces and gravity.
    const int mask = entry.solids.empty() ? 0 : PhysicsGroup::All;
    world->addRigidBody(&body, PhysicsGroup::Body, mask);
    // Has to follow addRigidBody, which gives a body with default flags the world's gravity and
    // would undo a body's own setting.
    ApplyBodySettings(entry);
    entry.stamp = node.GetChangeStamp();
    entry.isDirty = false;
    for (PhysicsColliderEntry* trigger : entry.triggers)
    {
        if (trigger->object)
        {
            trigger->object->setIgnoreCollisionCheck(&body, true);
        }
    }
}

// Moves the body to where the scene has put its node and keeps its velocity. The bounds are
// updated at once because the sweeps of the same step query the broadphase before Bullet would
// refresh them.
void PhysicsWorld::Impl::SyncBodyPlacement(PhysicsBodyEntry& entry)
{
    if (!entry.body)
    {
        return;
    }
    Node& node = entry.component->GetNode();
    const btTransform transform(ToBt(node.GetRotation()), ToBt(node.GetPosition()));
    entry.body->setWorldTransform(transform);
    entry.body->setInterpolationWorldTransform(transform);
    entry.body->activate(true);
    world->updateSingleAabb(entry.body.get());
    entry.stamp = node.GetChangeStamp();
}

// Brings Bullet up to date before a step. Owners are settled first because they fill the solids
// lists that the body pass builds from.
void PhysicsWorld::Impl::Sync()
{
    if (isAllUnresolved)
    {
        for (auto& entry : colliders)
        {
            entry->isResolved = false;
        }
        isAllUnresolved = false;
        isAnyUnresolved = true;
    }
    if (isAnyUnresolved)
    {
        for (auto& entry : colliders)
        {
            if (!entry->isResolved)
            {
                ResolveOwner(*entry);
            }
        }
        isAnyUnresolved = false;
    }
    bool isStaticMoved = false;
    for (auto& entry : bodies)
    {
        Node& node = entry->component->GetNode();
        if (!entry->isDirty && node.GetChangeStamp() != entry->stamp)
        {
            const Vec3 scale = node.GetLossyScale();
            // A change of up to 1e-4 on each axis counts as rounding: 1 to 1.00005 only moves the
            // body, 1 to 1.01 rebuilds it.
            if (glm::any(glm::greaterThan(glm::abs(scale - entry->builtScale), Vec3(1e-4f))))
            {
                entry->isDirty = true;
            }
        }
        for (PhysicsColliderEntry* child : entry->solids)
        {
            Node& childNode = child->collider->GetNode();
            if (!entry->isDirty && childNode.GetChangeStamp() != child->stamp)
            {
                child->stamp = childNode.GetChangeStamp();
                // A new stamp does not prove that the child moved within its body, so the local
                // chain is compared with the one built in. Only a real difference costs a rebuild.
                if (ChainToAncestor(childNode, node) != child->chainToBody)
                {
                    entry->isDirty = true;
                }
            }
        }
        if (entry->isDirty)
        {
            RebuildBody(*entry);
        }
        else if (node.GetChangeStamp() != entry->stamp)
        {
            SyncBodyPlacement(*entry);
        }
    }
    for (auto& entry : colliders)
    {
        if (!entry->object || entry->node->GetChangeStamp() == entry->stamp)
        {
            continue;
        }
        entry->stamp = entry->node->GetChangeStamp();
        const Vec3 scale = SplitScale(entry->node->GetLocalToWorld()).scale;
        if (glm::any(glm::greaterThan(glm::abs(scale - entry->builtScale), Vec3(1e-4f))))
        {
            // Detaching drops the object and the owner, so ResolveOwner cannot take the collider
            // as unchanged and builds it at the new scale.
            Detach(*entry);
            entry->isResolved = false;
            ResolveOwner(*entry);
        }
        else
        {
            PlaceOwnObject(*entry);
            world->updateSingleAabb(entry->object.get());
        }
        // Triggers that ride on a body do not count, or a moving body with a trigger would keep
        // waking the others.
        isStaticMoved = isStaticMoved || entry->body == nullptr;
    }
    if (isStaticMoved)
    {
        // Something under a resting body may have gone: let the bodies look again.
        for (auto& entry : bodies)
        {
            if (entry->body)
            {
                entry->body->activate(true);
            }
        }
    }
}

} // namespace fr
