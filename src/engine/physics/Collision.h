#pragma once

#include "engine/math/Math.h"

#include <vector>

namespace fr
{

class Collider;
class RigidBody;
class SceneObject;

// One point where two colliders touch. The normal points from the other collider toward the
// receiver; separation is negative while they overlap.
struct ContactPoint
{
    Vec3 point{0.0f};
    Vec3 normal{0.0f, 1.0f, 0.0f};
    float separation = 0.0f;
};

// What a component learns when one of its object's colliders starts touching another solid
// collider. Delivered to the collider's object and, when that differs, to its rigid body's.
struct Collision
{
    SceneObject* other = nullptr; // the object of the collider that was touched
    Collider* otherCollider = nullptr;
    RigidBody* otherRigidBody = nullptr; // null for a static collider
    Collider* collider = nullptr;        // the receiving side's own collider
    std::vector<ContactPoint> contacts;
    Vec3 relativeVelocity{0.0f}; // the other side's velocity minus the receiver's

    SceneObject& GetOther() const { return *other; }
};

} // namespace fr
