#pragma once

namespace fr
{

// Surface response of a collider. Two touching surfaces use the average of their values.
struct PhysicsMaterial
{
    float friction = 0.6f;
    float bounciness = 0.0f; // 0 keeps no speed after an impact, 1 keeps all of it

    bool operator==(const PhysicsMaterial&) const = default;
};

} // namespace fr
