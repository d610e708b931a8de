#pragma once

#include "engine/math/Math.h"
#include "engine/physics/TriangleMeshData.h"

#include <memory>

namespace fr
{

// A collider's shape in its object's local space, before the object's scale is applied.
struct ColliderShape
{
    enum class EnKind
    {
        Box,
        Sphere,
        Capsule,
        Mesh,
    };
    enum class EnAxis
    {
        X,
        Y,
        Z,
    };

    EnKind kind = EnKind::Box;
    Vec3 size{1.0f};         // box: full extents
    float radius = 0.5f;     // sphere, capsule
    float height = 2.0f;     // capsule: end to end, caps included
    EnAxis axis = EnAxis::Y; // capsule
    std::shared_ptr<const TriangleMeshData> mesh;
};

} // namespace fr
