#pragma once

#include "engine/math/Math.h"

#include <limits>

namespace fr
{

// An axis-aligned box; empty until something is added to it.
struct Bounds
{
    Vec3 min{std::numeric_limits<float>::max()};
    Vec3 max{-std::numeric_limits<float>::max()};

    bool IsEmpty() const { return min.x > max.x; }
    Vec3 GetCenter() const { return (min + max) * 0.5f; }
    Vec3 GetExtents() const { return (max - min) * 0.5f; }
    void Encapsulate(Vec3 point)
    {
        min = glm::min(min, point);
        max = glm::max(max, point);
    }
    void Encapsulate(const Bounds& other)
    {
        if (!other.IsEmpty())
        {
            Encapsulate(other.min);
            Encapsulate(other.max);
        }
    }
    // The box around this box carried by transform.
    Bounds Transformed(const Mat4& transform) const;
};

} // namespace fr
