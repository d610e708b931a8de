#pragma once

#include "engine/math/Math.h"

#include <vector>

namespace fr
{

// Wireframes of the colliders, in world space, for the renderer's debug view.
struct PhysicsDebugLines
{
    struct Line
    {
        Vec3 from{0.0f};
        Vec3 to{0.0f};
        Color4 color;
    };

    std::vector<Line> lines;

    void Clear() { lines.clear(); }
    void Add(Vec3 from, Vec3 to, const Color4& color) { lines.push_back({from, to, color}); }
};

} // namespace fr
