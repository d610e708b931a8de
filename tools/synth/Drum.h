#pragma once

#include "synth/Instrument.h"

namespace fr::synth
{

struct DrumPatch
{
    enum class EnNoiseFilter
    {
        LowPass,
        BandPass,
        HighPass,
    };

    // Pitched sine body: starts at toneStartHz and falls to toneEndHz (kicks, toms, snare body).
    float toneStartHz = 0.0f;
    float toneEndHz = 0.0f;
    float pitchDecay = 0.04f;
    float toneDecay = 0.2f;
    float toneLevel = 0.0f;
    // Filtered noise: snares, hats, claps, shakers, the click of a kick.
    float noiseLevel = 0.0f;
    float noiseDecay = 0.1f;
    float noiseCutoffHz = 8000.0f;
    float noiseQ = 0.7f;
    EnNoiseFilter noiseFilter = EnNoiseFilter::HighPass;
    // A clap is a few quick noise bursts before the main one.
    int bursts = 1;
    float burstSpacing = 0.011f;
    float drive = 1.0f;
    float level = 1.0f;
    // When set, the note's pitch (60 = as written) retunes the body: tuned toms and congas.
    bool isTuned = false;
};

// Drum sounds made from a pitch-swept sine and filtered noise.
class Drum : public NoteInstrument
{
public:
    explicit Drum(const DrumPatch& patch) : m_Patch(patch) {}

protected:
    void RenderNote(const Note& note, float gateSeconds, std::vector<float>& voice) const override;

private:
    DrumPatch m_Patch;
};

} // namespace fr::synth
