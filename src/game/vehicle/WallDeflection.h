#pragma once

#include "engine/math/Math.h"

namespace fr
{

// How a car driven into a wall is turned off it, apart from the physics. Directions are flat
// (y = 0) and of unit length; a heading is where the car travels, a wall's normal points from the
// wall toward the car, and the road's direction points at the road ahead (zero when unknown).
namespace WallDeflection
{

enum class EnHit
{
    None,     // moving along the wall or away from it
    Glancing, // slides along it
    HeadOn,   // turns away toward the road, slowed, pushed back
};

struct Result
{
    EnHit hit = EnHit::None;
    // The heading to turn to: along the wall for a glancing hit, toward the road (but never into
    // the wall) for a head-on one; the old heading when there is no hit.
    Vec3 heading{0.0f, 0.0f, 1.0f};
    // How squarely the car meets the wall, 0 (along it) to 1 (straight in).
    float impact = 0.0f;
};

// Hits steeper than this many degrees off the wall's face are head-on.
inline constexpr float c_HeadOnDegrees = 30.0f;

Result Deflect(Vec3 heading, Vec3 wallNormal, Vec3 road);

// The flat unit direction of v, or zero when it is (nearly) vertical.
Vec3 Flat(Vec3 v);
// Heading in degrees of a flat direction: 0 along +z, positive to the right (toward +x).
float HeadingOf(Vec3 direction);

} // namespace WallDeflection

} // namespace fr
