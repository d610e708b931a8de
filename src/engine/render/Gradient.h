#pragma once

#include "engine/math/Math.h"

#include <vector>

namespace fr
{

// Colours along 0..1 (a particle's life), blended between keys; white when it has none.
struct ColorGradient
{
    struct Key
    {
        float time;
        Color4 color;
    };
    std::vector<Key> keys;

    Color4 Evaluate(float time) const;
};

// A number along 0..1, straight between keys; 1 when it has none.
struct FloatCurve
{
    struct Key
    {
        float time;
        float value;
    };
    std::vector<Key> keys;

    float Evaluate(float time) const;
};

// A value picked evenly between min and max.
struct FloatRange
{
    float min = 1.0f;
    float max = 1.0f;
};

} // namespace fr
