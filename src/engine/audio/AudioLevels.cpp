/*
 * Reduces a block of samples to one number, its peak or its root mean square, with 0 for an empty
 * block.
 */
#include "engine/audio/AudioLevels.h"

#include <cmath>

namespace fr
{

float AudioLevels::Peak(std::span<const float> samples)
{
    float peak = 0.0f;
    for (const float sample : samples)
    {
        // std::fmax passes over a NaN sample and keeps the peak so far.
        peak = std::fmax(peak, std::fabs(sample));
    }
    return peak;
}

float AudioLevels::Rms(std::span<const float> samples)
{
    if (samples.empty())
    {
        return 0.0f;
    }
    double sum = 0.0;
    for (const float sample : samples)
    {
        sum += static_cast<double>(sample) * sample;
    }
    return static_cast<float>(std::sqrt(sum / static_cast<double>(samples.size())));
}

} // namespace fr
