#pragma once

#include <span>

namespace fr
{

// Loudness of rendered samples, for checking what was heard.
class AudioLevels
{
public:
    // The largest absolute sample; 0 for silence.
    static float Peak(std::span<const float> samples);
    // The root mean square.
    static float Rms(std::span<const float> samples);
};

} // namespace fr
