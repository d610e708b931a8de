#pragma once

#include "synth/WavFile.h"

#include <vector>

namespace fr::synth
{

struct ClipMeasure
{
    double seconds = 0.0;
    float peakDb = -240.0f;
    float rmsDb = -240.0f;
    // Largest jump between the last and first frame over the channels, and the step that 99 % of
    // the clip's own sample-to-sample steps stay within.
    float seamJump = 0.0f;
    float typicalStep = 0.0f;
    // Long-term spectrum in third-octave bands, in dB relative to the clip's own mean level.
    std::vector<float> bandProfileDb;
    // Share of tonal energy in each of the twelve pitch classes (C first), from 65 Hz to 2 kHz:
    // the key and harmony a track dwells in.
    std::vector<float> pitchClasses;
};

ClipMeasure MeasureClip(const PcmClip& clip);

// Root-mean-square difference of two band profiles in dB: 0 for the same tonal balance.
float SpectralDistanceDb(const std::vector<float>& a, const std::vector<float>& b);

// Correlation of two pitch-class profiles: 1 for the same harmony, 0 for unrelated ones.
float PitchClassSimilarity(const std::vector<float>& a, const std::vector<float>& b);

} // namespace fr::synth
