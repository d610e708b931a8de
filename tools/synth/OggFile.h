#pragma once

#include "synth/WavFile.h"

#include <string>

namespace fr::synth
{

// Ogg Vorbis at a variable bit rate; quality runs from -0.1 (smallest) to 1.0 (best).
bool WriteOgg(const std::string& path, const PcmClip& clip, float quality, std::string& error);

bool ReadOgg(const std::string& path, PcmClip& clip, std::string& error);

} // namespace fr::synth
