/*
 * Assembles cars from convex solids and cylinders. Block is a Taper with equal ends; Taper works
 * out eight corners and passes six faces to AddConvexFace, which turns each normal outward and
 * adds the quad to the mesh given at construction. A wheel goes either into that mesh or into the
 * caller's wheel list. The kit does not commit the mesh, so its owner must do that after the last
 * part.
 */
#include "content/vehicle/VehicleModelKit.h"

#include "content/vehicle/VehiclePalette.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshPrimitives.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace fr
{

namespace
{

constexpr int c_WheelSegments = 12;

} // namespace

void VehicleModelKit::AddConvexFace(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 shapeCenter, const Color4& color)
{
    // Three corners are enough for a flat face, unless a, b and c lie on one line, as when a and b
    // coincide; then a, c and d give the normal.
    Vec3 normal = glm::cross(b - a, c - a);
    if (glm::dot(normal, normal) < 1e-12f)
    {
        normal = glm::cross(c - a, d - a);
    }
    normal = Normalized(normal);
    // Faces look away from the middle of the shape.
    if (glm::dot(normal, (a + b + c + d) * 0.25f - shapeCenter) < 0.0f)
    {
        normal = -normal;
    }
    MeshPrimitives::AddQuad(m_Mesh, a, b, c, d, normal, color);
}

void VehicleModelKit::Block(Vec3 center, Vec3 size, const Color4& color)
{
    Taper({center.x, center.y - size.y * 0.5f, center.z}, size.y, {size.x, size.z}, {size.x, size.z}, 0.0f,
          color);
}

void VehicleModelKit::Taper(Vec3 floor, float height, Vec2 bottomSize, Vec2 topSize, float topShiftZ,
                            const Color4& color)
{
    const Vec2 b = bottomSize * 0.5f;
    const Vec2 t = topSize * 0.5f;
    const Vec3 top = floor + Vec3(0.0f, height, topShiftZ);
    // Bottom corners 0..3 and top corners 4..7, in the same order round the edge.
    const Vec3 p[8] = {
        floor + Vec3(-b.x, 0.0f, -b.y), floor + Vec3(b.x, 0.0f, -b.y), floor + Vec3(b.x, 0.0f, b.y),
        floor + Vec3(-b.x, 0.0f, b.y),  top + Vec3(-t.x, 0.0f, -t.y),  top + Vec3(t.x, 0.0f, -t.y),
        top + Vec3(t.x, 0.0f, t.y),     top + Vec3(-t.x, 0.0f, t.y),
    };
    // Halfway between the two end centres is inside the solid even when the top slides, so
    // AddConvexFace can tell outward from inward by it.
    const Vec3 middle = (floor + top) * 0.5f;
    AddConvexFace(p[0], p[1], p[2], p[3], middle, color);
    AddConvexFace(p[4], p[5], p[6], p[7], middle, color);
    AddConvexFace(p[0], p[1], p[5], p[4], middle, color);
    AddConvexFace(p[1], p[2], p[6], p[5], middle, color);
    AddConvexFace(p[2], p[3], p[7], p[6], middle, color);
    AddConvexFace(p[3], p[0], p[4], p[7], middle, color);
}

void VehicleModelKit::AddWheel(Mesh& mesh, Vec3 center, float radius, float width, const Color4& rim)
{
    // Cylinders stand along Y; a quarter turn about Z lays them on the axle.
    const Mat4 onAxle = glm::rotate(glm::translate(Mat4(1.0f), center), glm::radians(90.0f), Vec3(0, 0, 1));
    mesh.Append(*MeshPrimitives::CreateCylinder(radius, width, c_WheelSegments, VehiclePalette::c_Tyre),
                onAxle);
    // The rim is 0.04 longer than the tyre; at equal length or less it would be buried in the
    // tyre.
    mesh.Append(*MeshPrimitives::CreateCylinder(radius * 0.55f, width + 0.04f, c_WheelSegments, rim), onAxle);
}

void VehicleModelKit::Wheel(Vec3 center, float radius, float width, const Color4& rim)
{
    // A centre one radius above y = 0 counts as standing on the ground. A spare at height 1.0 with
    // radius 0.38 misses that by 0.62 and stays in the mesh.
    const bool isOnGround = std::abs(center.y - radius) < 0.01f;
    if (m_RoadWheels != nullptr && isOnGround)
    {
        m_RoadWheels->push_back({center, radius, width, rim});
        return;
    }
    AddWheel(m_Mesh, center, radius, width, rim);
}

void VehicleModelKit::Wheels(float halfTrack, float frontZ, float rearZ, float radius, float width,
                             const Color4& rim)
{
    for (float z : {frontZ, rearZ})
    {
        for (float side : {-1.0f, 1.0f})
        {
            // The height is the radius, so these wheels pass the ground test in Wheel.
            Wheel({side * halfTrack, radius, z}, radius, width, rim);
        }
    }
}

void VehicleModelKit::Lamps(float frontZ, float rearZ, float y, float halfSpacing, Vec2 size)
{
    for (float side : {-1.0f, 1.0f})
    {
        Block({side * halfSpacing, y, frontZ}, {size.x, size.y, 0.06f}, VehiclePalette::c_HeadLamp);
        Block({side * halfSpacing, y, rearZ}, {size.x, size.y, 0.06f}, VehiclePalette::c_TailLamp);
    }
}

} // namespace fr
