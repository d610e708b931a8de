/*
 * Appends coloured vertices and indexed faces to a mesh and, when given one, plain triangles to a
 * collider. Box breaks down into FlatQuad calls, and FlatQuad into Vertex, Quad and, for solid
 * faces, SolidTriangle. Drawn faces are turned to the requested side, while collider triangles
 * keep the corner order they are given. Both targets are held by reference or pointer and must
 * outlive the builder.
 */
#include "content/course/TrackMeshBuilder.h"

namespace fr
{

std::uint32_t TrackMeshBuilder::Vertex(Vec3 position, Vec3 normal, const Color4& color)
{
    // The three arrays grow together, so one index addresses a vertex's position, normal and
    // colour.
    m_mesh.positions.push_back(position);
    m_mesh.normals.push_back(normal);
    m_mesh.colors.push_back(color);
    return static_cast<std::uint32_t>(m_mesh.positions.size() - 1);
}

void TrackMeshBuilder::Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d, Vec3 facing)
{
    const Vec3& pa = m_mesh.positions[a];
    const Vec3 normal = glm::cross(m_mesh.positions[b] - pa, m_mesh.positions[c] - pa);
    if (glm::dot(normal, facing) < 0.0f)
    {
        // Turns a-b-c-d into a-d-c-b, which reverses both triangles but keeps the a-c diagonal.
        // The test uses a, b and c only, so d should lie close to their plane.
        std::swap(b, d);
    }
    m_mesh.indices.insert(m_mesh.indices.end(), {a, b, c, a, c, d});
}

void TrackMeshBuilder::Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, Vec3 facing)
{
    const Vec3& pa = m_mesh.positions[a];
    if (glm::dot(glm::cross(m_mesh.positions[b] - pa, m_mesh.positions[c] - pa), facing) < 0.0f)
    {
        std::swap(b, c);
    }
    m_mesh.indices.insert(m_mesh.indices.end(), {a, b, c});
}

void TrackMeshBuilder::FlatQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 normal, const Color4& color,
                                bool isSolid)
{
    const std::uint32_t ia = Vertex(a, normal, color);
    const std::uint32_t ib = Vertex(b, normal, color);
    const std::uint32_t ic = Vertex(c, normal, color);
    const std::uint32_t id = Vertex(d, normal, color);
    Quad(ia, ib, ic, id, normal);
    if (isSolid)
    {
        SolidTriangle(a, b, c);
        SolidTriangle(a, c, d);
    }
}

void TrackMeshBuilder::Box(Vec3 centre, Vec3 right, Vec3 up, Vec3 forward, Vec3 halfSize, const Color4& top,
                           const Color4& side, bool isSolid)
{
    const Vec3 x = right * halfSize.x;
    const Vec3 y = up * halfSize.y;
    const Vec3 z = forward * halfSize.z;
    const auto face = [&](Vec3 normal, Vec3 u, Vec3 v, const Color4& color)
    {
        // Here normal is still scaled by the half size, so c is the middle of the face. A half
        // size of zero would leave normalize without a direction.
        const Vec3 c = centre + normal;
        FlatQuad(c - u - v, c - u + v, c + u + v, c + u - v, glm::normalize(normal), color, isSolid);
    };
    face(y, x, z, top);
    face(-y, x, z, side);
    face(x, y, z, side);
    face(-x, y, z, side);
    face(z, x, y, side);
    face(-z, x, y, side);
}

void TrackMeshBuilder::SolidTriangle(Vec3 a, Vec3 b, Vec3 c)
{
    if (m_collider == nullptr)
    {
        return;
    }
    const auto base = static_cast<std::uint32_t>(m_collider->vertices.size());
    m_collider->vertices.insert(m_collider->vertices.end(), {a, b, c});
    m_collider->indices.insert(m_collider->indices.end(), {base, base + 1, base + 2});
}

} // namespace fr
