#pragma once

#include <string>
#include <vector>

namespace fr::synth
{

// 16-bit PCM WAV files. Samples are floats in [-1, 1], interleaved when there are two channels.
struct PcmClip
{
    int sampleRate = 0;
    int channels = 0;
    std::vector<float> samples;

    size_t Frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }
};

// Returns false (with the reason in `error`) when the file cannot be written.
bool WriteWav(const std::string& path, const PcmClip& clip, std::string& error);

// Returns false (with the reason in `error`) for a missing, damaged or non-16-bit file.
bool ReadWav(const std::string& path, PcmClip& clip, std::string& error);

} // namespace fr::synth
