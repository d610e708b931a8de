#pragma once

#include "synth/WavFile.h"

#include <functional>
#include <string>
#include <vector>

namespace fr::synth
{

// Every clip the game plays, where it goes under the audio folder and how it is made.
struct ClipSpec
{
    enum class EnKind
    {
        Music,
        Effect,
    };

    std::string path;
    EnKind kind;
    bool isLoop;
    std::function<PcmClip()> render;
};

const std::vector<ClipSpec>& Catalogue();

// Loudness every music track is mastered to, and the ceiling no sample of any clip may pass.
inline constexpr float MusicRmsDb = -16.0f;
inline constexpr float MusicCeilingDb = -2.0f;
inline constexpr float EffectPeakDb = -3.0f;
inline constexpr float OggQuality = 0.4f;

} // namespace fr::synth
