#pragma once

#include "engine/math/Math.h"

namespace fr
{

// Sizes and vertex colours that the kit sweeps a track with. The guides are drawn white: their
// colour comes from the shared guide material.
struct TrackStyle
{
    float thickness = 0.8f;
    float guideWidth = 0.34f;
    float guideHeight = 0.22f;
    float wallHeight = 1.3f;
    float wallThickness = 0.45f;
    Color4 roadEdge = Color4::FromHex(0x3c4a78);
    Color4 roadCentre = Color4::FromHex(0x232a4c);
    Color4 roadSide = Color4::FromHex(0x161a33);
    Color4 roadBottom = Color4::FromHex(0x0c0e1f);
    Color4 wallLow = Color4::FromHex(0x27346a);
    Color4 wallHigh = Color4::FromHex(0x6d84d6);
    Color4 guide{1.0f, 1.0f, 1.0f};
};

} // namespace fr
