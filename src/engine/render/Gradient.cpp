/*
 * Samples colour and number curves at a given time. Both Evaluate methods pass their key list,
 * fallback and value field to one shared template, which holds the end values outside the keys and
 * blends neighbours with Lerp inside them.
 */
#include "engine/render/Gradient.h"

namespace fr
{
namespace
{

// Finds the keys around time and how far between them it lies; keys are in time order.
template <class Key, class Value, class Blend>
Value EvaluateKeys(const std::vector<Key>& keys, float time, Value fallback, Value Key::*field, Blend blend)
{
    if (keys.empty())
    {
        return fallback;
    }
    if (time <= keys.front().time)
    {
        return keys.front().*field;
    }
    for (std::size_t i = 1; i < keys.size(); ++i)
    {
        // Keys at 0.2 and 0.6 sampled at 0.3 give t = 0.25. Two keys sharing a time make a hard
        // step: that exact time still ends on the first of them, and later times start from the
        // second.
        if (time <= keys[i].time)
        {
            const float span = keys[i].time - keys[i - 1].time;
            const float t = span > 0.0f ? (time - keys[i - 1].time) / span : 1.0f;
            return blend(keys[i - 1].*field, keys[i].*field, t);
        }
    }
    return keys.back().*field;
}

} // namespace

Color4 ColorGradient::Evaluate(float time) const
{
    return EvaluateKeys(keys, time, Color4{}, &Key::color,
                        [](const Color4& a, const Color4& b, float t) { return Lerp(a, b, t); });
}

float FloatCurve::Evaluate(float time) const
{
    return EvaluateKeys(keys, time, 1.0f, &Key::value,
                        [](float a, float b, float t) { return Lerp(a, b, t); });
}

} // namespace fr
