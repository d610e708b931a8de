#pragma once

#include "engine/math/Math.h"

namespace fr
{

// The garage's colour code: every vehicle's paint comes from its rarity tier, cool blues and
// greens for the common cars, violets and pinks for the rare ones, golds and flame reds for the
// top tier. The shared details are the same on every car.
struct VehiclePalette
{
    static constexpr int c_TierMax = 3;
    static constexpr int c_ShadeMax = 3;

    Color4 paint;
    Color4 trim;
    Color4 rim;

    // rarity 1..3 (out-of-range values take the nearest tier); shade picks one of the tier's paints.
    static VehiclePalette ForTier(int rarity, int shade);

    static constexpr Color4 c_Tyre = Color4::FromHex(0x1c1c20);
    static constexpr Color4 c_Glass = Color4::FromHex(0x1d2b3e);
    static constexpr Color4 c_HeadLamp = Color4::FromHex(0xfff4c4);
    static constexpr Color4 c_TailLamp = Color4::FromHex(0xe0202a);
    static constexpr Color4 c_Chassis = Color4::FromHex(0x2a2a30);
    static constexpr Color4 c_Chrome = Color4::FromHex(0xd8dde4);
    static constexpr Color4 c_Driver = Color4::FromHex(0xf2f2f2);
};

} // namespace fr
