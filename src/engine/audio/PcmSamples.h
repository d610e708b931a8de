#pragma once

#include <cstdint>
#include <vector>

namespace fr
{

// Decoded sound: signed 16-bit samples, channels interleaved.
struct PcmSamples
{
    std::vector<std::int16_t> samples;
    int channels = 0;
    int sampleRate = 0;
};

} // namespace fr
