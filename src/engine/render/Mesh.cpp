/*
 * Keeps a CPU mesh's bounds, normals and version in step with its public arrays, and merges
 * meshes. Callers edit the arrays freely and then call Commit(), which rebuilds the bounds and
 * raises the version. GetBounds() fills in bounds that are still empty, and Append() relies on
 * that before growing them by the vertices it adds.
 */
#include "engine/render/Mesh.h"

#include <cmath>

namespace fr
{

Bounds Bounds::Transformed(const Mat4& transform) const
{
    // An empty box has no real centre or extents to carry through the matrix.
    if (IsEmpty())
    {
        return *this;
    }
    // The extents through the absolute matrix: exact for the box of a box.
    const Vec3 center = Vec3(transform * Vec4(GetCenter(), 1.0f));
    const Vec3 extents = GetExtents();
    Vec3 world{0.0f};
    for (int column = 0; column < 3; ++column)
    {
        // Each column shows where one box axis lands, and absolute values add up the furthest
        // reach. Extents (2, 1, 1) turned 90 degrees about Z become (1, 2, 1).
        world += glm::abs(Vec3(transform[column])) * extents[column];
    }
    Bounds result;
    result.min = center - world;
    result.max = center + world;
    return result;
}

void Mesh::Commit()
{
    // Encapsulate only grows a box, so starting empty is what lets the bounds shrink after
    // vertices move or go.
    m_bounds = Bounds{};
    for (const Vec3& position : positions)
    {
        m_bounds.Encapsulate(position);
    }
    ++m_version;
}

const Bounds& Mesh::GetBounds() const
{
    // Only empty bounds are filled here. Once they hold something, later edits to positions stay
    // unseen until Commit().
    if (m_bounds.IsEmpty() && !positions.empty())
    {
        for (const Vec3& position : positions)
        {
            m_bounds.Encapsulate(position);
        }
    }
    return m_bounds;
}

// Reports the first problem found. A mesh without indices passes, since zero is a multiple of
// three.
std::string Mesh::Validate() const
{
    const std::size_t count = positions.size();
    if (!normals.empty() && normals.size() != count)
    {
        return "normals do not match the positions";
    }
    if (!colors.empty() && colors.size() != count)
    {
        return "colours do not match the positions";
    }
    if (!uvs.empty() && uvs.size() != count)
    {
        return "texture coordinates do not match the positions";
    }
    if (indices.size() % 3 != 0)
    {
        return "the index count is not a multiple of three";
    }
    for (std::uint32_t index : indices)
    {
        if (index >= count)
        {
            return "index " + std::to_string(index) + " is beyond the " + std::to_string(count) + " vertices";
        }
    }
    return {};
}

// Replaces any normals already there, summing the faces at each vertex and then scaling to unit
// length. The version does not move, so call Commit() afterwards to have the result uploaded.
void Mesh::RecalculateNormals()
{
    normals.assign(positions.size(), Vec3{0.0f});
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3)
    {
        const std::uint32_t a = indices[i];
        const std::uint32_t b = indices[i + 1];
        const std::uint32_t c = indices[i + 2];
        // A triangle with an index out of range is skipped, as it would read and write past the
        // arrays.
        if (a >= positions.size() || b >= positions.size() || c >= positions.size())
        {
            continue;
        }
        // Area-weighted: big faces count more.
        const Vec3 face = glm::cross(positions[b] - positions[a], positions[c] - positions[a]);
        normals[a] += face;
        normals[b] += face;
        normals[c] += face;
    }
    for (Vec3& normal : normals)
    {
        const float length = glm::length(normal);
        // Vertices that no face uses, or whose faces cancel out, have no direction to normalise
        // and point up instead.
        normal = length > 1e-12f ? normal / length : Axis::Up;
    }
}

void Mesh::Append(const Mesh& other, const Mat4& transform)
{
    // Taken before any vertex is added: other's indices count from its own first vertex. With 8
    // vertices already here, its index 2 becomes 10.
    const auto base = static_cast<std::uint32_t>(positions.size());
    const std::size_t before = positions.size();
    const std::size_t added = other.positions.size();
    // An array either mesh has is kept for every vertex; the side without it gets defaults.
    // Decided up front: an empty mesh merging its first part has nothing to fill yet.
    const bool hasNormals = !normals.empty() || !other.normals.empty();
    const bool hasColors = !colors.empty() || !other.colors.empty();
    const bool hasUvs = !uvs.empty() || !other.uvs.empty();
    if (hasNormals && normals.empty())
    {
        normals.assign(before, Axis::Up);
    }
    if (hasColors && colors.empty())
    {
        colors.assign(before, Color4{});
    }
    if (hasUvs && uvs.empty())
    {
        uvs.assign(before, Vec2{0.0f});
    }

    // The inverse transpose keeps normals perpendicular under uneven scale. Stretching x by 2
    // turns the direction (1, 1, 0) into (0.5, 1, 0), where the plain matrix would give (2, 1, 0).
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    for (std::size_t i = 0; i < added; ++i)
    {
        positions.push_back(Vec3(transform * Vec4(other.positions[i], 1.0f)));
        if (hasNormals)
        {
            const Vec3 normal = other.normals.empty() ? Axis::Up : other.normals[i];
            const Vec3 turned = normalMatrix * normal;
            const float length = glm::length(turned);
            normals.push_back(length > 1e-12f ? turned / length : Axis::Up);
        }
        if (hasColors)
        {
            colors.push_back(other.colors.empty() ? Color4{} : other.colors[i]);
        }
        if (hasUvs)
        {
            uvs.push_back(other.uvs.empty() ? Vec2{0.0f} : other.uvs[i]);
        }
    }
    // A mirroring transform turns triangles inside out; swap the winding back.
    const bool isMirrored = glm::determinant(glm::mat3(transform)) < 0.0f;
    // A scale of (-1, 1, 1) has determinant -1, so each a, b, c is written as a, c, b.
    for (std::size_t i = 0; i + 2 < other.indices.size(); i += 3)
    {
        const std::uint32_t a = other.indices[i] + base;
        const std::uint32_t b = other.indices[i + 1] + base;
        const std::uint32_t c = other.indices[i + 2] + base;
        indices.push_back(a);
        indices.push_back(isMirrored ? c : b);
        indices.push_back(isMirrored ? b : c);
    }
    // Grow the bounds by the new points only: merging many meshes stays linear.
    GetBounds();
    // If the bounds were empty, GetBounds() has just covered every point and this pass changes
    // nothing.
    for (std::size_t i = before; i < positions.size(); ++i)
    {
        m_bounds.Encapsulate(positions[i]);
    }
    ++m_version;
}

} // namespace fr
