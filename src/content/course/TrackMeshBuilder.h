#pragma once

#include "content/course/TrackMeshData.h"

namespace fr
{

// Appends vertices and faces; quads and boxes face the way they are asked to, whatever order
// their corners come in.
class TrackMeshBuilder
{
public:
    explicit TrackMeshBuilder(TrackMeshData& mesh, TrackColliderData* collider = nullptr)
        : m_mesh(mesh), m_collider(collider)
    {
    }

    std::uint32_t Vertex(Vec3 position, Vec3 normal, const Color4& color);
    // Two triangles a-b-c and a-c-d, turned so their front faces `facing`.
    void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d, Vec3 facing);
    // One triangle, turned so its front faces `facing`.
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, Vec3 facing);
    // A quad from four corners with one flat normal and colour; optionally also collides.
    void FlatQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 normal, const Color4& color, bool isSolid);
    // A box around centre with the given axes and half sizes; optionally also collides.
    void Box(Vec3 centre, Vec3 right, Vec3 up, Vec3 forward, Vec3 halfSize, const Color4& top,
             const Color4& side, bool isSolid);
    // Adds a triangle to the collider only.
    void SolidTriangle(Vec3 a, Vec3 b, Vec3 c);

private:
    TrackMeshData& m_mesh;
    TrackColliderData* m_collider;
};

} // namespace fr
