/*
 * Builds the game's angle, blending and rotation helpers on glm. Angles go in and come out in
 * degrees, and EulerToQuat and QuatToEuler share one order, yaw * pitch * roll. Blend factors are
 * clamped to 0..1. Zero-length vectors get a fixed answer in LookRotation, Angle and Normalized
 * instead of a division by zero.
 */
#include "engine/math/Math.h"

#include <algorithm>
#include <cmath>

namespace fr
{
namespace
{
constexpr float DegToRad = 3.14159265358979323846f / 180.0f;
constexpr float RadToDeg = 180.0f / 3.14159265358979323846f;
} // namespace

float Clamp01(float t)
{
    return std::clamp(t, 0.0f, 1.0f);
}

float Lerp(float a, float b, float t)
{
    return a + (b - a) * Clamp01(t);
}

Vec2 Lerp(Vec2 a, Vec2 b, float t)
{
    return a + (b - a) * Clamp01(t);
}

Vec3 Lerp(Vec3 a, Vec3 b, float t)
{
    return a + (b - a) * Clamp01(t);
}

Color4 Lerp(const Color4& a, const Color4& b, float t)
{
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

Quat Lerp(const Quat& p, const Quat& q, float t)
{
    t = Clamp01(t);
    // q and -q are the same rotation, so flipping q on a negative dot blends along the shorter way
    // round.
    const float sign = glm::dot(p, q) < 0.0f ? -1.0f : 1.0f;
    Quat blended(p.w + (sign * q.w - p.w) * t, p.x + (sign * q.x - p.x) * t, p.y + (sign * q.y - p.y) * t,
                 p.z + (sign * q.z - p.z) * t);
    const float length = std::sqrt(glm::dot(blended, blended));
    return length > 0.0f
               ? Quat(blended.w / length, blended.x / length, blended.y / length, blended.z / length)
               : QuatIdentity;
}

Quat AngleAxis(float degrees, Vec3 axis)
{
    // The axis must not be zero: normalize divides by its length.
    return glm::angleAxis(degrees * DegToRad, glm::normalize(axis));
}

Quat EulerToQuat(Vec3 degrees)
{
    const Quat yaw = glm::angleAxis(degrees.y * DegToRad, Axis::Up);
    const Quat pitch = glm::angleAxis(degrees.x * DegToRad, Axis::Right);
    const Quat roll = glm::angleAxis(degrees.z * DegToRad, Axis::Forward);
    // Applied to a vector, roll acts first, then pitch, then yaw.
    return yaw * pitch * roll;
}

float Repeat360(float degrees)
{
    float wrapped = std::fmod(degrees, 360.0f);
    // fmod keeps the sign of its input: -90 stays -90 and becomes 270 here.
    if (wrapped < 0.0f)
    {
        wrapped += 360.0f;
    }
    // fmod of a tiny negative number can round up to exactly 360.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

// The shortest signed turn from a to b, above -180 and up to 180: 350 to 10 gives 20, 10 to 350
// gives -20.
float DeltaAngle(float a, float b)
{
    float delta = Repeat360(b - a);
    return delta > 180.0f ? delta - 360.0f : delta;
}

Vec3 QuatToEuler(const Quat& rotation)
{
    // R = Ry(yaw) * Rx(pitch) * Rz(roll). Column-major: m[col][row].
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    // Rounding can push this entry just past 1, where asin gives NaN.
    const float sinPitch = std::clamp(-m[2][1], -1.0f, 1.0f);
    float pitch = std::asin(sinPitch);
    float yaw = 0.0f;
    float roll = 0.0f;
    // Within about a quarter degree of straight up or down the cosine of the pitch nears zero, and
    // both atan2 calls would work on noise.
    if (std::fabs(sinPitch) < 0.99999f)
    {
        yaw = std::atan2(m[2][0], m[2][2]);
        roll = std::atan2(m[0][1], m[1][1]);
    }
    else
    {
        // Looking straight up or down: yaw and roll turn about the same axis; keep it all in yaw.
        yaw = std::atan2(-m[0][2], m[0][0]);
        roll = 0.0f;
    }
    return {Repeat360(pitch * RadToDeg), Repeat360(yaw * RadToDeg), Repeat360(roll * RadToDeg)};
}

float Angle(const Quat& p, const Quat& q)
{
    const float dot = std::min(std::fabs(glm::dot(glm::normalize(p), glm::normalize(q))), 1.0f);
    // acos is very steep near 1, so turns below about 0.16 degrees count as none.
    return dot > 1.0f - 1e-6f ? 0.0f : 2.0f * std::acos(dot) * RadToDeg;
}

float Angle(Vec3 from, Vec3 to)
{
    const float lengths = glm::length(from) * glm::length(to);
    if (lengths < 1e-12f)
    {
        return 0.0f;
    }
    return std::acos(std::clamp(glm::dot(from, to) / lengths, -1.0f, 1.0f)) * RadToDeg;
}

Quat LookRotation(Vec3 forward, Vec3 up)
{
    if (glm::length(forward) < 1e-6f)
    {
        return QuatIdentity;
    }
    const Vec3 f = glm::normalize(forward);
    Vec3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f)
    {
        // Forward is parallel to up: any right vector will do.
        r = glm::cross(std::fabs(f.x) < 0.9f ? Axis::Right : Axis::Up, f);
    }
    r = glm::normalize(r);
    // Rebuilt from f and r, so the up passed in only steers and need not be at right angles to
    // forward.
    const Vec3 u = glm::cross(f, r);
    return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

Vec3 Rotate(const Quat& rotation, Vec3 v)
{
    return rotation * v;
}

float Length(Vec3 v)
{
    return glm::length(v);
}

Vec3 Normalized(Vec3 v)
{
    const float length = glm::length(v);
    return length > 1e-12f ? v / length : Vec3(0.0f);
}

Mat4 Compose(Vec3 position, const Quat& rotation, Vec3 scale)
{
    Mat4 m = glm::mat4_cast(rotation);
    // Scaling the columns makes the matrix scale first, then rotate, then translate.
    m[0] *= scale.x;
    m[1] *= scale.y;
    m[2] *= scale.z;
    m[3] = Vec4(position, 1.0f);
    return m;
}

} // namespace fr
