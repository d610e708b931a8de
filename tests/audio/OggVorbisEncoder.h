#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace fr
{

// Encodes interleaved samples in -1..1 as an Ogg Vorbis stream, to make test files.
std::vector<std::uint8_t> EncodeOggVorbis(std::span<const float> interleaved, int channels, int sampleRate);

} // namespace fr
