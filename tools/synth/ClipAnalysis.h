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
};

ClipMeasure MeasureClip(const PcmClip& clip);

// Root-mean-square difference of two band profiles in dB: 0 for the same tonal balance.
float SpectralDistanceDb(const std::vector<float>& a, const std::vector<float>& b);

} // namespace fr::synth
