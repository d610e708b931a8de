#pragma once

#include "engine/math/Math.h"

#include <vector>

namespace fr
{

class Mesh;

// Low-poly vehicle parts, added into one vertex-coloured mesh so that a whole car draws in one
// call. Model space: forward +Z, up +Y, the tyres standing on y = 0, centred on x = 0.
class VehicleModelKit
{
public:
    // A wheel that stands on the ground, in model space.
    struct RoadWheel
    {
        Vec3 center{0.0f};
        float radius = 0.0f;
        float width = 0.0f;
        Color4 rim;
    };

    explicit VehicleModelKit(Mesh& mesh) : m_Mesh(mesh) {}
    // Lists the wheels that stand on the ground in roadWheels instead of adding them to the mesh,
    // so that they can turn on their own; others (a spare on the tailgate) stay in the mesh.
    VehicleModelKit(Mesh& mesh, std::vector<RoadWheel>& roadWheels) : m_Mesh(mesh), m_RoadWheels(&roadWheels)
    {
    }

    // One wheel's tyre and rim in mesh, centred on the origin and turning about the X axis.
    static void AddWheel(Mesh& mesh, Vec3 center, float radius, float width, const Color4& rim);

    // An upright block.
    void Block(Vec3 center, Vec3 size, const Color4& color);
    // A block whose top face is narrower or shorter and may slide forward or back: cabins,
    // bonnets, wedges. floor is the middle of its bottom face; sizes are (x, z).
    void Taper(Vec3 floor, float height, Vec2 bottomSize, Vec2 topSize, float topShiftZ, const Color4& color);
    // A wheel turning about the X axis, tyre and rim.
    void Wheel(Vec3 center, float radius, float width, const Color4& rim);
    // Four wheels, a pair at frontZ and a pair at rearZ, standing on the ground.
    void Wheels(float halfTrack, float frontZ, float rearZ, float radius, float width, const Color4& rim);
    // Head lamps at the front and tail lamps at the back, a pair each.
    void Lamps(float frontZ, float rearZ, float y, float halfSpacing, Vec2 size);

private:
    void AddConvexFace(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 shapeCenter, const Color4& color);

    Mesh& m_Mesh;
    std::vector<RoadWheel>* m_RoadWheels = nullptr;
};

} // namespace fr
