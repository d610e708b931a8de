#pragma once

#include "engine/math/Math.h"

#include <cstdint>
#include <string>
#include <vector>

namespace fr
{

// Triangles for a static mesh collider: positions in the object's local space and three indices
// per triangle. Held through std::shared_ptr<const TriangleMeshData> so that every copy of a
// template shares one collision shape.
struct TriangleMeshData
{
    std::vector<Vec3> vertices;
    std::vector<std::uint32_t> indices;

    int GetTriangleCount() const { return static_cast<int>(indices.size() / 3); }
    // Empty when the data can build a shape, otherwise what is wrong with it.
    std::string FindProblem() const;
};

} // namespace fr
