#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace fr
{

// The game's world: Y up, forward +Z. Rotations from Euler angles in degrees turn roll (z) first,
// then pitch (x), then yaw (y); a positive yaw turns +Z toward +X and a positive pitch lowers
// the nose.
using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

struct Color4
{
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color4() = default;
    constexpr Color4(float red, float green, float blue, float alpha = 1.0f)
        : r(red), g(green), b(blue), a(alpha)
    {
    }

    bool operator==(const Color4&) const = default;
    Vec4 ToVec4() const { return {r, g, b, a}; }
    // 0xRRGGBB with full alpha, for authored palettes.
    static constexpr Color4 FromHex(unsigned rgb, float alpha = 1.0f)
    {
        return {static_cast<float>((rgb >> 16) & 0xff) / 255.0f,
                static_cast<float>((rgb >> 8) & 0xff) / 255.0f, static_cast<float>(rgb & 0xff) / 255.0f,
                alpha};
    }
};

struct Rect2
{
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    bool operator==(const Rect2&) const = default;
    float XMax() const { return x + width; }
    float YMax() const { return y + height; }
    Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(Vec2 point) const
    {
        return point.x >= x && point.x < XMax() && point.y >= y && point.y < YMax();
    }
};

namespace Axis
{
inline constexpr Vec3 Right{1.0f, 0.0f, 0.0f};
inline constexpr Vec3 Up{0.0f, 1.0f, 0.0f};
inline constexpr Vec3 Forward{0.0f, 0.0f, 1.0f};
} // namespace Axis

inline constexpr Quat QuatIdentity{1.0f, 0.0f, 0.0f, 0.0f};

float Clamp01(float t);
float Lerp(float a, float b, float t);
Vec2 Lerp(Vec2 a, Vec2 b, float t);
Vec3 Lerp(Vec3 a, Vec3 b, float t);
Color4 Lerp(const Color4& a, const Color4& b, float t);
// Blends the four components along the shorter path and normalises the result.
Quat Lerp(const Quat& p, const Quat& q, float t);

// Rotation from Euler angles in degrees (x pitch, y yaw, z roll): roll, then pitch, then yaw.
Quat EulerToQuat(Vec3 degrees);
inline Quat EulerToQuat(float pitch, float yaw, float roll)
{
    return EulerToQuat(Vec3{pitch, yaw, roll});
}
// The Euler angles of a rotation, each in [0, 360).
Vec3 QuatToEuler(const Quat& rotation);
// Angle in degrees, 0..180, between two rotations.
float Angle(const Quat& p, const Quat& q);
// Angle in degrees, 0..180, between two directions.
float Angle(Vec3 from, Vec3 to);
// Rotation about axis by degrees.
Quat AngleAxis(float degrees, Vec3 axis);
// Rotation that looks along forward with up as close to the given up as possible.
Quat LookRotation(Vec3 forward, Vec3 up = Axis::Up);
// Turns an angle into [0, 360).
float Repeat360(float degrees);
// Signed difference b - a folded into (-180, 180].
float DeltaAngle(float a, float b);
Vec3 Rotate(const Quat& rotation, Vec3 v);
float Length(Vec3 v);
Vec3 Normalized(Vec3 v);
Mat4 Compose(Vec3 position, const Quat& rotation, Vec3 scale);

} // namespace fr
