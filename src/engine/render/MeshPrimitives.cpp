/*
 * Builds boxes, planes, quads, spheres and cylinders as indexed meshes centred on the origin.
 * Everything goes through AddVertex, which fills the four vertex arrays in step, and AddFacing,
 * which picks the winding from a wanted direction, so shapes need not track corner order
 * themselves. The Create functions end with Commit(); after AddTriangle or AddQuad on a mesh of
 * their own, callers do that themselves.
 */
#include "engine/render/MeshPrimitives.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace fr::MeshPrimitives
{
namespace
{

// Returns the new vertex's index. The mesh must already have all four arrays at equal length, or
// all empty, or they stop matching the positions.
std::uint32_t AddVertex(Mesh& mesh, Vec3 position, Vec3 normal, const Color4& color, Vec2 uv)
{
    mesh.positions.push_back(position);
    mesh.normals.push_back(normal);
    mesh.colors.push_back(color);
    mesh.uvs.push_back(uv);
    return static_cast<std::uint32_t>(mesh.positions.size() - 1);
}

// Writes a, b, c so that the triangle faces along normal.
void AddFacing(Mesh& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c, Vec3 normal)
{
    const Vec3& pa = mesh.positions[a];
    // Corners (0, 0, 0), (1, 0, 0), (0, 1, 0) have the cross product (0, 0, 1); for a normal of -Z
    // the last two are swapped. A triangle without area gives 0 and keeps its order.
    const bool isFacing =
        glm::dot(glm::cross(mesh.positions[b] - pa, mesh.positions[c] - pa), normal) >= 0.0f;
    mesh.indices.insert(mesh.indices.end(), {a, isFacing ? b : c, isFacing ? c : b});
}

} // namespace

void AddTriangle(Mesh& mesh, Vec3 a, Vec3 b, Vec3 c, Vec3 normal, const Color4& color)
{
    const std::uint32_t ia = AddVertex(mesh, a, normal, color, {0.0f, 0.0f});
    const std::uint32_t ib = AddVertex(mesh, b, normal, color, {1.0f, 0.0f});
    const std::uint32_t ic = AddVertex(mesh, c, normal, color, {0.0f, 1.0f});
    AddFacing(mesh, ia, ib, ic, normal);
}

void AddQuad(Mesh& mesh, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 normal, const Color4& color)
{
    const std::uint32_t ia = AddVertex(mesh, a, normal, color, {0.0f, 0.0f});
    const std::uint32_t ib = AddVertex(mesh, b, normal, color, {1.0f, 0.0f});
    const std::uint32_t ic = AddVertex(mesh, c, normal, color, {1.0f, 1.0f});
    const std::uint32_t id = AddVertex(mesh, d, normal, color, {0.0f, 1.0f});
    // Both triangles share the diagonal from a to c, so the corners must follow the edge in turn;
    // a crossed order would make them overlap.
    AddFacing(mesh, ia, ib, ic, normal);
    AddFacing(mesh, ia, ic, id, normal);
}

std::shared_ptr<Mesh> CreateBox(Vec3 size, const Color4& color)
{
    auto mesh = std::make_shared<Mesh>();
    const Vec3 h = size * 0.5f;
    for (int axis = 0; axis < 3; ++axis)
    {
        for (float side : {-1.0f, 1.0f})
        {
            Vec3 normal{0.0f};
            normal[axis] = side;
            Vec3 u{0.0f};
            Vec3 v{0.0f};
            // u and v are half edges along the other two axes. For size (2, 4, 6), the +Y face has
            // centre (0, 2, 0), u = (0, 0, 3) and v = (1, 0, 0). Faces share no vertices, which
            // keeps the edges sharp.
            u[(axis + 1) % 3] = h[(axis + 1) % 3];
            v[(axis + 2) % 3] = h[(axis + 2) % 3];
            const Vec3 center = normal * h[axis];
            AddQuad(*mesh, center - u - v, center + u - v, center + u + v, center - u + v, normal, color);
        }
    }
    mesh->Commit();
    return mesh;
}

std::shared_ptr<Mesh> CreatePlane(float width, float depth, const Color4& color)
{
    auto mesh = std::make_shared<Mesh>();
    const float x = width * 0.5f;
    const float z = depth * 0.5f;
    AddQuad(*mesh, {-x, 0.0f, -z}, {x, 0.0f, -z}, {x, 0.0f, z}, {-x, 0.0f, z}, Axis::Up, color);
    mesh->Commit();
    return mesh;
}

std::shared_ptr<Mesh> CreateQuad(float width, float height, const Color4& color)
{
    auto mesh = std::make_shared<Mesh>();
    const float x = width * 0.5f;
    const float y = height * 0.5f;
    // The corners start at the lower left as seen by a camera looking along +Z, so uv (0, 0) lies
    // there and (1, 1) at the upper right.
    AddQuad(*mesh, {-x, -y, 0.0f}, {x, -y, 0.0f}, {x, y, 0.0f}, {-x, y, 0.0f}, -Axis::Forward, color);
    mesh->Commit();
    return mesh;
}

std::shared_ptr<Mesh> CreateSphere(float radius, int segments, int rings, const Color4& color)
{
    segments = std::max(segments, 3);
    // With a single ring both pole checks below would skip their triangle and leave the sphere
    // without faces.
    rings = std::max(rings, 2);
    auto mesh = std::make_shared<Mesh>();
    const float pi = std::numbers::pi_v<float>;
    for (int ring = 0; ring <= rings; ++ring)
    {
        const float polar = pi * static_cast<float>(ring) / static_cast<float>(rings);
        // Runs one step past the last segment: the seam column is stored twice, so u can reach 1
        // there instead of jumping back to 0.
        for (int segment = 0; segment <= segments; ++segment)
        {
            const float around = 2.0f * pi * static_cast<float>(segment) / static_cast<float>(segments);
            // A point on the unit sphere is its own normal. Ring 0 is the +Y pole, and segment 0
            // lies toward +Z.
            const Vec3 normal{std::sin(polar) * std::sin(around), std::cos(polar),
                              std::sin(polar) * std::cos(around)};
            AddVertex(*mesh, normal * radius, normal, color,
                      {static_cast<float>(segment) / static_cast<float>(segments),
                       1.0f - static_cast<float>(ring) / static_cast<float>(rings)});
        }
    }
    const auto row = static_cast<std::uint32_t>(segments + 1);
    for (std::uint32_t ring = 0; ring < static_cast<std::uint32_t>(rings); ++ring)
    {
        for (std::uint32_t segment = 0; segment < static_cast<std::uint32_t>(segments); ++segment)
        {
            // b is the vertex one ring below a. With 8 segments a row holds 9 vertices, so ring 1,
            // segment 2 gives a = 11 and b = 20.
            const std::uint32_t a = ring * row + segment;
            const std::uint32_t b = a + row;
            // Around the origin, the sum of two opposite corners points out of the sphere, which
            // is all AddFacing needs.
            const Vec3 outward = mesh->positions[a] + mesh->positions[b + 1];
            // At a pole the whole row sits on one point, so one triangle of each cell has no area
            // and is left out. 8 segments and 4 rings give 48 triangles.
            if (ring != 0)
            {
                AddFacing(*mesh, a, a + 1, b + 1, outward);
            }
            if (ring + 1 != static_cast<std::uint32_t>(rings))
            {
                AddFacing(*mesh, a, b + 1, b, outward);
            }
        }
    }
    mesh->Commit();
    return mesh;
}

std::shared_ptr<Mesh> CreateCylinder(float radius, float height, int segments, const Color4& color)
{
    // At least three segments also keep p0 + p1 below from cancelling out, as two opposite points
    // would.
    segments = std::max(segments, 3);
    auto mesh = std::make_shared<Mesh>();
    const float pi = std::numbers::pi_v<float>;
    const float top = height * 0.5f;
    for (int segment = 0; segment < segments; ++segment)
    {
        const float a0 = 2.0f * pi * static_cast<float>(segment) / static_cast<float>(segments);
        const float a1 = 2.0f * pi * static_cast<float>(segment + 1) / static_cast<float>(segments);
        const Vec3 p0{std::sin(a0) * radius, 0.0f, std::cos(a0) * radius};
        const Vec3 p1{std::sin(a1) * radius, 0.0f, std::cos(a1) * radius};
        const Vec3 up{0.0f, top, 0.0f};
        // Smooth sides: each corner keeps its own radial normal.
        const std::uint32_t i0 = AddVertex(*mesh, p0 - up, Normalized(p0), color, {0.0f, 0.0f});
        const std::uint32_t i1 = AddVertex(*mesh, p1 - up, Normalized(p1), color, {1.0f, 0.0f});
        const std::uint32_t i2 = AddVertex(*mesh, p1 + up, Normalized(p1), color, {1.0f, 1.0f});
        const std::uint32_t i3 = AddVertex(*mesh, p0 + up, Normalized(p0), color, {0.0f, 1.0f});
        const Vec3 outward = Normalized(p0 + p1);
        AddFacing(*mesh, i0, i1, i2, outward);
        AddFacing(*mesh, i0, i2, i3, outward);
        // The caps get vertices of their own with flat normals, so the rim stays sharp beside the
        // smooth side. Each segment adds 10 vertices and 4 triangles.
        AddTriangle(*mesh, up, p0 + up, p1 + up, Axis::Up, color);
        AddTriangle(*mesh, -up, p1 - up, p0 - up, -Axis::Up, color);
    }
    mesh->Commit();
    return mesh;
}

} // namespace fr::MeshPrimitives
