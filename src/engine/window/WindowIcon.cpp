/*
 * Computes the icon pixel by pixel: each pixel's centre is mapped to coordinates that do not
 * depend on the size, coloured in layers where a later one overwrites an earlier one (sky, road,
 * coin), and given the disc's coverage as its alpha.
 */
#include "engine/window/WindowIcon.h"

#include <algorithm>
#include <cmath>

namespace fr
{

std::vector<std::uint8_t> MakeWindowIcon(int size)
{
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4, 0);
    const float scale = 1.0f / static_cast<float>(size);
    for (int y = 0; y < size; ++y)
    {
        for (int x = 0; x < size; ++x)
        {
            // -1..1 across the icon, y up.
            const float u = (static_cast<float>(x) + 0.5f) * scale * 2.0f - 1.0f;
            const float v = 1.0f - (static_cast<float>(y) + 0.5f) * scale * 2.0f;
            // One pixel spans 2 / size units, so the factor size / 2 turns the distance inside
            // radius 0.95 into pixels, and alpha climbs from 0 to 1 over one pixel. At size 64
            // that is from radius 0.95 down to about 0.919.
            const float disc =
                std::clamp((0.95f - std::sqrt(u * u + v * v)) * static_cast<float>(size) * 0.5f, 0.0f, 1.0f);
            float r = 0.08f;
            float g = 0.1f + 0.15f * (v + 1.0f);
            float b = 0.35f + 0.25f * (v + 1.0f);
            // The road: an S-curve narrowing toward the horizon.
            const float centre = 0.35f * std::sin(v * 2.6f);
            // Nearly 0.28 at the bottom edge (v = -1), narrowing to 0.12 at the top (v = 1).
            const float halfWidth = 0.12f + 0.16f * (1.0f - v) * 0.5f;
            const float side = std::abs(u - centre);
            if (side < halfWidth)
            {
                r = g = b = 0.25f;
                if (side > halfWidth * 0.78f)
                {
                    r = 1.0f;
                    g = 0.2f;
                    b = 0.75f; // neon edge
                }
            }
            // The coin.
            const float cu = u - 0.45f;
            const float cv = v - 0.5f;
            if (cu * cu + cv * cv < 0.03f)
            {
                r = 1.0f;
                g = 0.8f;
                b = 0.15f;
            }
            std::uint8_t* pixel = &pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(size) +
                                           static_cast<std::size_t>(x)) *
                                          4];
            // Every channel is within 0..1 here (the sky's blue peaks at 0.85), so the casts stay
            // in a byte.
            pixel[0] = static_cast<std::uint8_t>(r * 255.0f);
            pixel[1] = static_cast<std::uint8_t>(g * 255.0f);
            pixel[2] = static_cast<std::uint8_t>(b * 255.0f);
            pixel[3] = static_cast<std::uint8_t>(disc * 255.0f);
        }
    }
    return pixels;
}

} // namespace fr
