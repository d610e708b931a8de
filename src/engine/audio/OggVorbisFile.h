#pragma once

#include "engine/audio/PcmSamples.h"

#include <cstdint>
#include <span>
#include <string>

namespace fr
{

// Ogg Vorbis streams, decoded whole to 16-bit samples.
class OggVorbisFile
{
public:
    // Mono or stereo streams; a chained stream must keep one format. On failure, error says
    // what is wrong with the data.
    static bool Decode(std::span<const std::uint8_t> bytes, PcmSamples& out, std::string& error);
};

} // namespace fr
