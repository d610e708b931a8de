/*
 * Checks mesh data before a shape is built from it, returning the first problem found as text that
 * can follow a subject, or an empty string.
 */
#include "engine/physics/TriangleMeshData.h"

#include <cmath>

namespace fr
{

std::string TriangleMeshData::FindProblem() const
{
    if (indices.empty())
    {
        return "it has no triangles";
    }
    if (indices.size() % 3 != 0)
    {
        return "its index count " + std::to_string(indices.size()) + " is not a multiple of 3";
    }
    for (std::size_t i = 0; i < indices.size(); ++i)
    {
        // Indices start at 0, so with 4 vertices the highest valid one is 3.
        if (indices[i] >= vertices.size())
        {
            return "index " + std::to_string(i) + " points at vertex " + std::to_string(indices[i]) + " of " +
                   std::to_string(vertices.size());
        }
    }
    // Covers vertices that no triangle uses as well.
    for (std::size_t i = 0; i < vertices.size(); ++i)
    {
        const Vec3& v = vertices[i];
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
        {
            return "vertex " + std::to_string(i) + " is not a finite position";
        }
    }
    return {};
}

} // namespace fr
