#pragma once

#include "engine/audio/PcmSamples.h"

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
    // layout, mono or stereo. On failure, error says what is wrong with the data.
    static bool Decode(std::span<const std::uint8_t> bytes, PcmSamples& out, std::string& error);
    // Samples in -1..1 (clipped beyond), channels interleaved. False, logged, when the file
    // cannot be written.
    static bool Write(const std::filesystem::path& path, std::span<const float> interleaved, int channels,
                      int sampleRate);
};

} // namespace fr
