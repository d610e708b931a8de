#pragma once

#include "engine/math/Math.h"

#include <cstdint>
#include <vector>

namespace fr
{

// Indexed, vertex-coloured triangles as the kit sweeps them, in a piece's own space.
struct TrackMeshData
{
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Color4> colors;
    std::vector<std::uint32_t> indices;
};

// Triangles that a static collider is made of (positions and three indices each).
struct TrackColliderData
{
    std::vector<Vec3> vertices;
    std::vector<std::uint32_t> indices;
};

} // namespace fr
