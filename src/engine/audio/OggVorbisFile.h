#pragma once

#include "engine/audio/PcmSamples.h"
#include "engine/core/Result.h"

#include <cstdint>
#include <span>
#include <string>

namespace fr
{

// Ogg Vorbis streams, decoded whole to 16-bit samples.
class OggVorbisFile
{
public:
    // Mono or stereo streams; a chained stream must keep one format. A failure says what is
    // wrong with the data.
    static Result<PcmSamples> Decode(std::span<const std::uint8_t> bytes);
};

} // namespace fr
