#include "game/vehicle/WallDeflection.h"

#include <algorithm>
#include <cmath>

namespace fr::WallDeflection
{
namespace
{

// A heading this little into a wall only brushes it.
constexpr float c_BrushImpact = 0.02f;
// A road direction with less than this left once the part into the wall is taken off says
// nothing about which way along the wall to go.
constexpr float c_LeastAlong = 0.2f;

// Along the wall, on the side of `toward` (or a fixed side when toward is square to the wall).
Vec3 AlongWall(Vec3 wallNormal, Vec3 toward)
{
    const Vec3 along = toward - wallNormal * glm::dot(toward, wallNormal);
    if (glm::dot(along, along) > 1e-6f)
    {
        return glm::normalize(along);
    }
    return Vec3(wallNormal.z, 0.0f, -wallNormal.x);
}

} // namespace

Vec3 Flat(Vec3 v)
{
    const Vec3 flat{v.x, 0.0f, v.z};
    const float length = Length(flat);
    return length > 1e-4f ? flat / length : Vec3(0.0f);
}

float HeadingOf(Vec3 direction)
{
    return glm::degrees(std::atan2(direction.x, direction.z));
}

Result Deflect(Vec3 heading, Vec3 wallNormal, Vec3 road)
{
    Result result;
    result.heading = heading;
    const float into = -glm::dot(heading, wallNormal);
    if (into <= c_BrushImpact)
    {
        return result;
    }
    result.impact = into;
    if (into < std::sin(glm::radians(c_HeadOnDegrees)))
    {
        result.hit = EnHit::Glancing;
        result.heading = AlongWall(wallNormal, heading);
        return result;
    }
    result.hit = EnHit::HeadOn;
    // Toward the road, with whatever of that points into the wall taken off.
    const Vec3 away = road - wallNormal * std::min(glm::dot(road, wallNormal), 0.0f);
    if (Length(away) >= c_LeastAlong)
    {
        result.heading = glm::normalize(away);
    }
    else
    {
        result.heading = AlongWall(wallNormal, glm::dot(road, road) > 0.0f ? road : heading);
    }
    return result;
}

} // namespace fr::WallDeflection
