#include "engine/physics/PhysicsWorld.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorldImpl.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/SceneManager.h"

#include <algorithm>

namespace fr
{
namespace
{

btScalar AverageFriction(const btCollisionObject* a, const btCollisionObject* b)
{
    return (a->getFriction() + b->getFriction()) * btScalar(0.5);
}

btScalar AverageRestitution(const btCollisionObject* a, const btCollisionObject* b)
{
    return (a->getRestitution() + b->getRestitution()) * btScalar(0.5);
}

// Contacts on a triangle mesh take the mesh's smooth normal near shared edges, so that a body
// sliding over a flat course does not trip on the seams between its triangles.
bool SmoothMeshEdges(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                     const btCollisionObjectWrapper* b, int partB, int indexB)
{
    btAdjustInternalEdgeContacts(point, b, a, partB, indexB);
    return false;
}

std::uint64_t PairKey(std::uint32_t a, std::uint32_t b)
{
    if (a > b)
    {
        std::swap(a, b);
    }
    return (static_cast<std::uint64_t>(a) << 32) | b;
}

// A solid pair starts touching within this separation and stays touching while its manifold
// keeps any point, so a resting body does not flicker in and out of contact.
constexpr btScalar TouchSeparation = btScalar(0.01);

// Before the step, so a turn rate the game set above the limit is not integrated either, and
// after it, so contacts cannot spin the body past the limit.
void ClampTurnRate(float maxAngularVelocity, btRigidBody& body)
{
    const btScalar limit = std::max(maxAngularVelocity, 0.0f);
    const btVector3 angular = body.getAngularVelocity();
    if (angular.length2() > limit * limit)
    {
        body.setAngularVelocity(angular * (limit / angular.length()));
    }
}

struct PendingPair
{
    std::uint32_t a = 0;
    std::uint32_t b = 0;
    bool isTrigger = false;
    std::vector<ContactPoint> contacts; // normals point from b toward a
};

Vec3 VelocityOf(const PhysicsColliderEntry& entry)
{
    return entry.body != nullptr ? entry.body->preStepVelocity : Vec3(0.0f);
}

SceneObject* BodyObjectOf(const PhysicsColliderEntry& entry)
{
    if (entry.body == nullptr)
    {
        return nullptr;
    }
    SceneObject& object = entry.body->component->GetObject();
    return &object != &entry.collider->GetObject() ? &object : nullptr;
}

} // namespace

Vec3 ScaleOf(const Mat4& m)
{
    return {glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2]))};
}

ScaledRotation SplitScale(const Mat4& m)
{
    ScaledRotation split;
    split.scale = ScaleOf(m);
    // A mirrored placement keeps its mirror in the scale, so that the rest is a rotation.
    if (glm::determinant(glm::mat3(m)) < 0.0f)
    {
        split.scale.x = -split.scale.x;
    }
    const Vec3 safe = glm::sign(split.scale + Vec3(1e-12f)) * glm::max(glm::abs(split.scale), Vec3(1e-6f));
    const glm::mat3 basis{Vec3(m[0]) / safe.x, Vec3(m[1]) / safe.y, Vec3(m[2]) / safe.z};
    split.rotation = glm::normalize(glm::quat_cast(basis));
    return split;
}

Mat4 ChainToAncestor(const Node& child, const Node& ancestor)
{
    Mat4 chain(1.0f);
    for (const Node* node = &child; node != nullptr && node != &ancestor; node = node->GetParent())
    {
        chain = Compose(node->GetLocalPosition(), node->GetLocalRotation(), node->GetLocalScale()) * chain;
    }
    return chain;
}

PhysicsWorld::Impl::Impl()
{
    gCalculateCombinedFrictionCallback = &AverageFriction;
    gCalculateCombinedRestitutionCallback = &AverageRestitution;
    gContactAddedCallback = &SmoothMeshEdges;
    configuration = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher = std::make_unique<btCollisionDispatcher>(configuration.get());
    broadphase = std::make_unique<btDbvtBroadphase>();
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                                      configuration.get());
    world->setGravity(btVector3(0, btScalar(-9.81), 0));
    // Static objects change only when their node moves; those get their bounds updated then.
    world->setForceUpdateAllAabbs(false);
}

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
    if (object->getUserIndex() == static_cast<int>(EnPhysicsOwner::Collider))
    {
        return static_cast<PhysicsColliderEntry*>(object->getUserPointer());
    }
    const auto* body = static_cast<const PhysicsBodyEntry*>(object->getUserPointer());
    if (childIndex < 0 || childIndex >= static_cast<int>(body->solids.size()))
    {
        return body->solids.empty() ? nullptr : body->solids.front();
    }
    return body->solids[static_cast<std::size_t>(childIndex)];
}

// ---- registration ---------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : m_impl(std::make_unique<Impl>())
{
}

PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld* PhysicsWorld::Find(const Component& component)
{
    return component.GetEngine().GetModule<PhysicsWorld>();
}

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
    body.m_entry = entry.get();
    m_impl->bodies.push_back(std::move(entry));
    MarkHierarchyChanged();
}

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
            if (collider->object)
            {
                m_impl->world->removeCollisionObject(collider->object.get());
                collider->object.reset();
            }
            collider->body = nullptr;
        }
        entry.solids.clear();
        entry.triggers.clear();
        bodies.erase(it);
    }
    body.m_world = nullptr;
    body.m_entry = nullptr;
    MarkHierarchyChanged();
}

void PhysicsWorld::MarkBodyChanged(RigidBody& body)
{
    if (body.m_entry != nullptr)
    {
        m_impl->ApplyBodySettings(*body.m_entry);
    }
}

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
    int count = 0;
    for (const auto& [data, shape] : m_impl->meshShapes)
    {
        count += shape.expired() ? 0 : 1;
    }
    return count;
}

Vec3 PhysicsWorld::GetGravity() const
{
    return ToVec3(m_impl->world->getGravity());
}

void PhysicsWorld::SetGravity(Vec3 gravity)
{
    m_impl->world->setGravity(ToBt(gravity));
    for (auto& entry : m_impl->bodies)
    {
        if (entry->body)
        {
            m_impl->ApplyBodySettings(*entry);
        }
    }
}

// ---- scene -> simulation --------------------------------------------------------------------

void PhysicsWorld::SyncWithScene()
{
    m_impl->Sync();
}

void PhysicsWorld::Impl::Detach(PhysicsColliderEntry& entry)
{
    if (entry.object)
    {
        world->removeCollisionObject(entry.object.get());
        entry.object.reset();
    }
    if (entry.body != nullptr)
    {
        std::erase(entry.body->solids, &entry);
        std::erase(entry.body->triggers, &entry);
        entry.body->isDirty = true;
        entry.body = nullptr;
    }
}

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
    const bool isSame = owner == entry.body && (owner == nullptr || isTrigger == (entry.object != nullptr)) &&
                        (owner != nullptr || entry.object != nullptr);
    entry.isResolved = true;
    if (isSame && !entry.isShapeDirty)
    {
        return;
    }
    Detach(entry);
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
    entry.builtScale = SplitScale(node.GetLocalToWorld()).scale;
    entry.shape = BuildShape(entry, entry.builtScale);
    entry.isShapeDirty = false;
    if (!entry.shape)
    {
        return;
    }
    entry.object = std::make_unique<btCollisionObject>();
    btCollisionObject& object = *entry.object;
    object.setCollisionShape(entry.shape.get());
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
        object.setActivationState(DISABLE_DEACTIVATION);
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
                flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
            }
        }
        mask = PhysicsGroup::Moving;
        // Static objects are never integrated, and asleep they are skipped by the bounds update.
        object.setActivationState(ISLAND_SLEEPING);
    }
    object.setCollisionFlags(flags);
    PlaceOwnObject(entry);
    world->addCollisionObject(&object, group, mask);
    entry.stamp = node.GetChangeStamp();
}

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
    const btVector3 linearFactor((c & RigidBody::FreezePositionX) ? 0 : 1,
                                 (c & RigidBody::FreezePositionY) ? 0 : 1,
                                 (c & RigidBody::FreezePositionZ) ? 0 : 1);
    const btVector3 angularFactor((c & RigidBody::FreezeRotationX) ? 0 : 1,
                                  (c & RigidBody::FreezeRotationY) ? 0 : 1,
                                  (c & RigidBody::FreezeRotationZ) ? 0 : 1);
    body.setLinearFactor(linearFactor);
    body.setAngularFactor(angularFactor);
    body.setLinearVelocity(body.getLinearVelocity() * linearFactor);
    body.setAngularVelocity(body.getAngularVelocity() * angularFactor);
    // No gyroscopic term: it would turn a body about an axis the game froze.
    body.setFlags(component.m_isUseGravity ? 0 : BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(component.m_isUseGravity ? world->getGravity() : btVector3(0, 0, 0));
    lastDeltaTime = 0.0f; // damping is worked out again for the next step
    body.activate(true);
}

void PhysicsWorld::Impl::RebuildBody(PhysicsBodyEntry& entry)
{
    RigidBody& component = *entry.component;
    Node& node = component.GetNode();
    if (entry.body)
    {
        component.m_velocity = ToVec3(entry.body->getLinearVelocity());
        component.m_angularVelocity = ToVec3(entry.body->getAngularVelocity());
        for (PhysicsColliderEntry* trigger : entry.triggers)
        {
            if (trigger->object)
            {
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
        child->shape->getAabb(btTransform::getIdentity(), aabbMin, aabbMax);
        const btVector3 extent = aabbMax - aabbMin;
        smallestExtent = std::min(smallestExtent, extent[extent.minAxis()]);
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

    const btScalar mass = std::max(component.m_mass, 1e-6f);
    btVector3 inertia(mass, mass, mass);
    if (!entry.solids.empty())
    {
        entry.shape->calculateLocalInertia(mass, inertia);
    }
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
    if (smallestExtent < BT_LARGE_FLOAT && smallestExtent > 0)
    {
        // Fast bodies sweep a sphere from step to step, so they cannot pass through a thin road.
        body.setCcdMotionThreshold(smallestExtent * btScalar(0.5));
        body.setCcdSweptSphereRadius(smallestExtent * btScalar(0.4));
    }
    const int mask = entry.solids.empty() ? 0 : PhysicsGroup::All;
    world->addRigidBody(&body, PhysicsGroup::Body, mask);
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
            Detach(*entry);
            entry->isResolved = false;
            ResolveOwner(*entry);
        }
        else
        {
            PlaceOwnObject(*entry);
            world->updateSingleAabb(entry->object.get());
        }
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

// ---- the step ------------------------------------------------------------------------------

void PhysicsWorld::OnPhysicsStep(Engine&, float deltaTime)
{
    m_impl->Step(deltaTime);
}

void PhysicsWorld::Step(float deltaTime)
{
    m_impl->Step(deltaTime);
}

void PhysicsWorld::Impl::Step(float deltaTime)
{
    if (deltaTime <= 0.0f)
    {
        return;
    }
    Sync();
    BeforeStep(deltaTime);
    UpdateWheels(deltaTime);
    // One step of exactly the fixed time: the engine owns the fixed-rate loop.
    world->stepSimulation(deltaTime, 0);
    AfterStep();
    CollectAndDeliverEvents();
}

void PhysicsWorld::Impl::BeforeStep(float deltaTime)
{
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
                const double keep = 1.0 / (1.0 + static_cast<double>(drag) * deltaTime);
                return static_cast<btScalar>(1.0 - std::pow(keep, 1.0 / deltaTime));
            };
            body.setDamping(perSecond(std::max(component.m_drag, 0.0f)),
                            perSecond(std::max(component.m_angularDrag, 0.0f)));
        }
        const btVector3 accelerationForce =
            ToBt(entry->pendingAcceleration) * (btScalar(1) / body.getInvMass());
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
            body.setAngularVelocity(body.getAngularVelocity() +
                                    ToBt(entry->pendingAngularAcceleration * deltaTime) *
                                        body.getAngularFactor());
            body.activate(true);
        }
        entry->pendingForce = Vec3(0.0f);
        entry->pendingAcceleration = Vec3(0.0f);
        entry->pendingTorque = Vec3(0.0f);
        entry->pendingAngularAcceleration = Vec3(0.0f);
        ClampTurnRate(entry->component->m_maxAngularVelocity, body);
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
        if (body.getActivationState() == ISLAND_SLEEPING)
        {
            continue;
        }
        Node& node = entry->component->GetNode();
        const btTransform& transform = body.getWorldTransform();
        node.SetPlacement(ToVec3(transform.getOrigin()), ToQuat(transform.getRotation()));
        entry->stamp = node.GetChangeStamp();
        for (PhysicsColliderEntry* trigger : entry->triggers)
        {
            if (trigger->object)
            {
                PlaceOwnObject(*trigger);
                world->updateSingleAabb(trigger->object.get());
                trigger->stamp = trigger->collider->GetNode().GetChangeStamp();
            }
        }
    }
}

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
            const std::uint64_t key = PairKey(a->id, b->id);
            const btScalar separation = point.getDistance();
            bool isInContact = false;
            if (isTrigger)
            {
                isInContact = separation <= 0;
            }
            else
            {
                isInContact = separation <= TouchSeparation || touching.count(key) != 0;
            }
            if (!isInContact)
            {
                continue;
            }
            auto& current = isTrigger ? nowOverlapping : nowTouching;
            const auto& previous = isTrigger ? overlapping : touching;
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
            contact.point = ToVec3(isSameOrder ? point.getPositionWorldOnA() : point.getPositionWorldOnB());
            contact.normal = ToVec3(point.m_normalWorldOnB) * (isSameOrder ? 1.0f : -1.0f);
            contact.separation = static_cast<float>(separation);
            pending->contacts.push_back(contact);
        }
    }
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
            collision.relativeVelocity = VelocityOf(*other) - VelocityOf(*self);
            collision.contacts = pair.contacts;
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
