#pragma once

#include "synth/Instrument.h"
#include "synth/Oscillator.h"

#include <functional>

namespace fr::synth
{

struct AcidPatch
{
    Oscillator::EnWave wave = Oscillator::EnWave::Saw;
    float cutoffHz = 260.0f;
    float resonance = 0.85f;
    float envOctaves = 3.0f;
    float decaySeconds = 0.25f;
    // Accented notes open the filter further, decay faster and play louder.
    float accentOctaves = 1.2f;
    float accentGain = 1.4f;
    float slideSeconds = 0.05f;
    float level = 1.0f;
    // Extra cutoff in octaves at a song step: the slow knob turns that make an acid track breathe.
    std::function<float(double step)> cutoffSweep;
};

// A single monophonic voice through the ladder filter: notes marked as slides glide into the next
// note without a new strike, the rest retrigger the filter envelope.
class AcidBass : public Instrument
{
public:
    explicit AcidBass(AcidPatch patch) : m_Patch(std::move(patch)) {}

    void RenderPart(const std::vector<Note>& notes, const Timing& timing,
                    std::vector<float>& out) const override;

private:
    AcidPatch m_Patch;
};

} // namespace fr::synth
