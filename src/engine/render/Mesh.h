#pragma once

#include "engine/math/Math.h"
#include "engine/render/Bounds.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace fr
{

// Triangles on the CPU: indexed vertices with positions, normals, colours and texture
// coordinates. A triangle faces the side from which its corners run clockwise, which is the side
// cross(b - a, c - a) points to in the game's left-handed world. Shared between renderers through shared_ptr;
// the renderer uploads a mesh on first use and again after Commit().
class Mesh
{
public:
    std::vector<Vec3> positions;
    // Optional arrays: empty, or one entry per position.
    std::vector<Vec3> normals;
    std::vector<Color4> colors;
    std::vector<Vec2> uvs;
    std::vector<std::uint32_t> indices;

    // Call after changing the arrays: recomputes the bounds and asks for a new upload.
    void Commit();
    // A mesh filled but never committed still gets its bounds on first use.
    const Bounds& GetBounds() const;
    std::uint64_t GetVersion() const { return m_version; }
    int GetVertexCount() const { return static_cast<int>(positions.size()); }
    int GetTriangleCount() const { return static_cast<int>(indices.size() / 3); }
    // Empty when the arrays agree in size and every index is in range; otherwise what is wrong.
    std::string Validate() const;

    // Face normals averaged at each vertex.
    void RecalculateNormals();
    // Adds other's triangles carried by transform; missing optional arrays are filled with
    // defaults (up normals, white, zero uv) so the merged mesh stays consistent.
    void Append(const Mesh& other, const Mat4& transform);

private:
    mutable Bounds m_bounds;
    std::uint64_t m_version = 1;
};

} // namespace fr
