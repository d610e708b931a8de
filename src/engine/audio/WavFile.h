#pragma once

#include "engine/audio/PcmSamples.h"
#include "engine/core/Result.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace fr
{

// RIFF WAVE files: read to 16-bit samples, written as 16-bit PCM.
class WavFile
{
public:
    // Integer PCM of 8, 16, 24 or 32 bits and 32- or 64-bit floats, plain or in the extensible
    // layout, mono or stereo. A failure says what is wrong with the data.
    static Result<PcmSamples> Decode(std::span<const std::uint8_t> bytes);
    // Samples in -1..1 (clipped beyond), channels interleaved, written whole or not at all
    // (AtomicFile). False, logged, when the file cannot be written.
    static bool Write(const std::filesystem::path& path, std::span<const float> interleaved, int channels,
                      int sampleRate);
};

} // namespace fr
