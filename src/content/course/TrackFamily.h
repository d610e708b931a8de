#pragma once

#include "content/course/TrackStyle.h"
#include "game/data/LevelEnums.h"

#include <string_view>

namespace fr
{

// The three families of pieces share shapes and differ in difficulty: the plain family is wide
// and walled, "M_" narrower with walls only on its bends, "H_" narrow and open.
struct TrackFamily
{
    enum class EnKind
    {
        Plain,
        Middle,
        Hard,
    };

    EnKind kind = EnKind::Plain;
    float halfWidth = 7.0f;
    float radius = 24.0f;     // ordinary bends
    float wideRadius = 46.0f; // the wide bends
    float crankRadius = 14.0f;
    float island = 5.0f; // half the gap between a fork's lanes
    bool hasWalls = true;
    bool hasBendWalls = true;
    TrackStyle style;

    static const TrackFamily& Get(EnKind kind);
    // The family of a piece kind and its name without the family prefix ("M_L90" -> "L90").
    static const TrackFamily& Of(EnCourseParts kind);
    static std::string_view BaseName(EnCourseParts kind);
};

} // namespace fr
