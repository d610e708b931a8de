#pragma once

#include "synth/StereoBuffer.h"

#include <vector>

namespace fr::synth
{

float RmsDb(const StereoBuffer& buffer);
float PeakDb(const StereoBuffer& buffer);

// Brings a loop to the target loudness with every peak kept under the ceiling. The buffer is
// treated as circular (its end runs into its start), so the limiter leaves the seam intact.
// Returns the deepest gain reduction the limiter applied, in dB.
float MasterLoop(StereoBuffer& loop, float targetRmsDb, float ceilingDb);

// Scales a one-shot or looped effect so that its loudest sample sits at peakDb.
void NormalizePeak(std::vector<float>& samples, float peakDb);

} // namespace fr::synth
