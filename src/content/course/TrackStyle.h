#pragma once

#include "engine/math/Math.h"

namespace fr
{

// Sizes and vertex colours that the kit sweeps a track with. The guides are drawn white: their
// colour comes from the shared guide material.
struct TrackStyle
{
    float thickness = 0.8f;
    float guideWidth = 0.55f;
    float guideHeight = 0.32f;
    float wallHeight = 1.3f;
    float wallThickness = 0.45f;
    float edgeBand = 0.9f; // width of the lighter band along each edge of the road
    Color4 roadEdge = Color4::FromHex(0x5a6cb8);
    Color4 roadInner = Color4::FromHex(0x1a2044);
    Color4 roadCentre = Color4::FromHex(0x283166);
    Color4 roadSide = Color4::FromHex(0x161a33);
    Color4 roadBottom = Color4::FromHex(0x0c0e1f);
    Color4 wallLow = Color4::FromHex(0x27346a);
    Color4 wallHigh = Color4::FromHex(0x6d84d6);
    Color4 guide{1.0f, 1.0f, 1.0f};
};

} // namespace fr
