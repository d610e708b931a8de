#pragma once

// The simulation's inner state. Included only by the physics .cpp files: it brings in Bullet.

#include "engine/physics/ColliderShape.h"
#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_set>
#include <vector>

namespace fr
{

class Collider;
class Node;
class RigidBody;
class WheelCollider;
struct PhysicsBodyEntry;

inline btVector3 ToBt(Vec3 v)
{
    return {v.x, v.y, v.z};
}
inline btQuaternion ToBt(const Quat& q)
{
    return {q.x, q.y, q.z, q.w};
}
inline Vec3 ToVec3(const btVector3& v)
{
    return {static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z())};
}
inline Quat ToQuat(const btQuaternion& q)
{
    return Quat(static_cast<float>(q.w()), static_cast<float>(q.x()), static_cast<float>(q.y()),
                static_cast<float>(q.z()));
}

// A triangle mesh built once and shared by every collider that uses the same data.
struct PhysicsMeshShape
{
    std::shared_ptr<const TriangleMeshData> source; // the collider's data, which keys the cache
    std::shared_ptr<const TriangleMeshData> data;   // the source, or its mirror image
    std::unique_ptr<btTriangleIndexVertexArray> triangles;
    std::unique_ptr<btBvhTriangleMeshShape> shape;
    std::unique_ptr<btTriangleInfoMap> edgeInfo; // smooths bumps on the edges between triangles
};

// What a Bullet object's user index says it belongs to.
enum class EnPhysicsOwner : int
{
    Collider = 1, // user pointer is a PhysicsColliderEntry
    Body = 2,     // user pointer is a PhysicsBodyEntry
};

// Collision groups: static things only meet moving ones, so 200 coins lying in the course's
// bounding box cost nothing until the vehicle comes near.
namespace PhysicsGroup
{
inline constexpr int StaticSolid = 1 << 6;
inline constexpr int StaticTrigger = 1 << 7;
inline constexpr int Body = 1 << 8;
inline constexpr int BodyTrigger = 1 << 9;
inline constexpr int Moving = Body | BodyTrigger;
inline constexpr int All = StaticSolid | StaticTrigger | Body | BodyTrigger;
} // namespace PhysicsGroup

// A solid pair starts touching within this separation and stays touching while its manifold
// keeps any point, so a resting body does not flicker in and out of contact.
inline constexpr btScalar TouchSeparation = btScalar(0.01);

struct PhysicsColliderEntry
{
    std::uint32_t id = 0;
    Collider* collider = nullptr;
    Node* node = nullptr;                      // the collider's, polled every step
    PhysicsBodyEntry* body = nullptr;          // the body it moves with, if any
    std::unique_ptr<btCollisionObject> object; // its own object: static or trigger
    std::unique_ptr<btCollisionShape> shape;   // the shape, or the scaled wrapper of a mesh
    std::shared_ptr<PhysicsMeshShape> mesh;
    Mat4 chainToBody{1.0f}; // child placement relative to the body's node
    Vec3 builtScale{1.0f};
    std::uint64_t stamp = 0;
    bool isResolved = false; // owner body decided and Bullet objects in place
    bool isShapeDirty = true;
    bool isWarned = false;
};

struct PhysicsBodyEntry
{
    RigidBody* component = nullptr;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCollisionShape> shape;   // compound of the solid children, or empty
    std::vector<PhysicsColliderEntry*> solids; // in compound child order
    std::vector<PhysicsColliderEntry*> triggers;
    Vec3 builtScale{1.0f};
    Vec3 pendingForce{0.0f};
    Vec3 pendingTorque{0.0f};
    Vec3 pendingAcceleration{0.0f};
    Vec3 pendingAngularAcceleration{0.0f};
    Vec3 preStepVelocity{0.0f};
    std::uint64_t stamp = 0;
    bool isDirty = true;
};

struct PhysicsWorld::Impl
{
    Impl();
    ~Impl();

    // Scene -> simulation.
    void Sync();
    void ResolveOwner(PhysicsColliderEntry& entry);
    void Detach(PhysicsColliderEntry& entry);
    void BuildOwnObject(PhysicsColliderEntry& entry);
    void PlaceOwnObject(PhysicsColliderEntry& entry);
    void RebuildBody(PhysicsBodyEntry& entry);
    void ApplyBodySettings(PhysicsBodyEntry& entry);
    void RemoveCollider(PhysicsColliderEntry& entry);
    void SyncBodyPlacement(PhysicsBodyEntry& entry);

    // The step.
    void Step(float deltaTime);
    void BeforeStep(float deltaTime);
    void UpdateWheels();
    // Bodies with continuous collision (PhysicsSweeps.cpp): each solid is swept along the step's
    // motion, and the part of the velocity that would carry it into a surface is cut to what
    // reaches the surface, so the body slides along it instead of passing in.
    void SweepContinuousBodies(float deltaTime);
    // The nearest surface a body's convex solids meet moving by motion, as a share of it (1: none),
    // leaving out triggers and faces the motion leaves.
    struct SweepResult
    {
        btScalar fraction = 1;
        btVector3 normal{0, 0, 0};
        const btCollisionObject* object = nullptr;
    };
    SweepResult SweepBody(const PhysicsBodyEntry& entry, const btVector3& motion);
    void AfterStep();
    void CollectAndDeliverEvents();

    // Shapes (PhysicsShapes.cpp).
    std::unique_ptr<btCollisionShape> BuildShape(PhysicsColliderEntry& entry, Vec3 scale);
    // A mirrored placement gets its own shape, mirrored in x with the winding turned back, so
    // that its faces still look the way the edge smoothing expects.
    std::shared_ptr<PhysicsMeshShape> GetMeshShape(const std::shared_ptr<const TriangleMeshData>& data,
                                                   bool isMirrored);

    // Queries (PhysicsQueries.cpp).
    // Every hit, or with isNearestOnly just the nearest; ignored is left out (a wheel's own body).
    std::vector<RaycastHit> Raycast(Vec3 origin, Vec3 direction, float maxDistance, bool isIncludeTriggers,
                                    bool isNearestOnly, const btCollisionObject* ignored);

    PhysicsColliderEntry* FindCollider(std::uint32_t id) const;
    PhysicsColliderEntry* ColliderOfContact(const btCollisionObject* object, int childIndex) const;

    std::unique_ptr<btDefaultCollisionConfiguration> configuration;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;

    // In registration order (colliders by rising id), so that Bullet sees objects in the same
    // order every run.
    std::vector<std::unique_ptr<PhysicsColliderEntry>> colliders;
    std::vector<std::unique_ptr<PhysicsBodyEntry>> bodies;
    std::vector<WheelCollider*> wheels;
    // Shapes stay while anything else holds their source data (a template's mesh, say), so a
    // course rebuilt from the same templates reuses every tree; dropped once only the cache does.
    std::map<std::pair<const TriangleMeshData*, bool>, std::shared_ptr<PhysicsMeshShape>> meshShapes;
    static bool IsHeldOnlyByCache(const std::shared_ptr<PhysicsMeshShape>& mesh);
    void PruneMeshShapes();
    std::uint32_t nextId = 1;
    bool isAllUnresolved = false;
    bool isAnyUnresolved = false;
    float lastDeltaTime = 0.0f;

    // Collider pairs (lower id first) touching or overlapping after the last step.
    std::unordered_set<std::uint64_t> touching;
    std::unordered_set<std::uint64_t> overlapping;
};

struct ScaledRotation
{
    Vec3 scale{1.0f}; // x is negative for a mirrored placement
    Quat rotation = QuatIdentity;
};
// The scale and rotation of a placement matrix; a mirror goes into the scale's x.
ScaledRotation SplitScale(const Mat4& m);
// The placement of child relative to ancestor, from local placements only, so it stays bit
// for bit the same while nothing between them moves.
Mat4 ChainToAncestor(const Node& child, const Node& ancestor);

} // namespace fr
