#pragma once

#include "engine/math/Math.h"

namespace fr
{

class Collider;
class RigidBody;
class SceneObject;

// Where a ray met a collider.
struct RaycastHit
{
    SceneObject* object = nullptr; // the collider's object
    Collider* collider = nullptr;
    RigidBody* rigidBody = nullptr; // the body the collider belongs to, or null
    Vec3 point{0.0f};
    Vec3 normal{0.0f, 1.0f, 0.0f};
    float distance = 0.0f;

    // The object that moves with the hit: the rigid body's when the collider belongs to one,
    // otherwise the collider's own. A vehicle tells its own parts from the ground by this.
    SceneObject& GetAttachedObject() const;
};

} // namespace fr
