#pragma once

#include "synth/WavFile.h"

#include <functional>
#include <string>
#include <vector>

namespace fr::synth
{

// Every clip the game plays, where it goes under the audio folder and how it is made.
struct ClipRecipe
{
    enum class EnKind
    {
        Music,
        Effect,
    };

    std::string path;
    EnKind kind;
    bool isLoop;
    // Loudest sample of the clip: the ceiling of a music track, the level of an effect.
    float peakDb;
    std::function<PcmClip()> render;
};

const std::vector<ClipRecipe>& Catalogue();

// Loudness every music track is mastered to, and the ceiling its peaks are held under before
// encoding (the codec adds a little on top).
inline constexpr float MusicRmsDb = -16.0f;
inline constexpr float MusicCeilingDb = -2.0f;
inline constexpr float OggQuality = 0.4f;

} // namespace fr::synth
