#include "content/vehicle/VehiclePalette.h"

#include <algorithm>

namespace fr
{

namespace
{

constexpr unsigned c_Paints[VehiclePalette::c_TierMax][VehiclePalette::c_ShadeMax] = {
    {0x2f9cf0, 0x1fbfa8, 0x6cc644}, // common: sky blue, teal, leaf green
    {0x8e5be8, 0xe652b0, 0x5a48d8}, // rare: violet, magenta, indigo
    {0xffbf2e, 0xff6a1a, 0xe22d3c}, // top tier: gold, flame orange, crimson
};
constexpr unsigned c_Trims[VehiclePalette::c_TierMax] = {0xf4f6f8, 0xc9ccd6, 0x18181c};
constexpr unsigned c_Rims[VehiclePalette::c_TierMax] = {0xc8cdd4, 0x9fe8ff, 0xffd24a};

} // namespace

VehiclePalette VehiclePalette::ForTier(int rarity, int shade)
{
    const int tier = std::clamp(rarity, 1, c_TierMax) - 1;
    const int index = ((shade % c_ShadeMax) + c_ShadeMax) % c_ShadeMax;
    return {Color4::FromHex(c_Paints[tier][index]), Color4::FromHex(c_Trims[tier]),
            Color4::FromHex(c_Rims[tier])};
}

} // namespace fr
