#pragma once

#include "synth/Envelope.h"
#include "synth/Instrument.h"
#include "synth/Oscillator.h"

namespace fr::synth
{

struct SubtractivePatch
{
    Oscillator::EnWave wave1 = Oscillator::EnWave::Saw;
    Oscillator::EnWave wave2 = Oscillator::EnWave::Saw;
    float osc2Semitones = 0.0f;
    float osc2Level = 0.0f;
    // Several slightly detuned copies of each oscillator make a wide, thick tone.
    int unison = 1;
    float unisonCents = 0.0f;
    float pulseWidth = 0.5f;
    float noiseLevel = 0.0f;
    float cutoffHz = 2000.0f;
    float resonance = 0.1f;
    // How far the filter envelope opens the cutoff, and how much the cutoff follows the pitch.
    float filterEnvOctaves = 0.0f;
    float keyTrack = 0.5f;
    Adsr ampEnv;
    Adsr filterEnv{0.005f, 0.3f, 0.0f, 0.3f};
    float vibratoHz = 0.0f;
    float vibratoCents = 0.0f;
    float vibratoDelay = 0.3f;
    float level = 1.0f;
};

// Polyphonic oscillators into a resonant low-pass, shaped by two envelopes: pads, leads, basses,
// arpeggios and chip tones.
class SubtractiveSynth : public NoteInstrument
{
public:
    explicit SubtractiveSynth(const SubtractivePatch& patch) : m_Patch(patch) {}

protected:
    void RenderNote(const Note& note, float gateSeconds, std::vector<float>& voice) const override;

private:
    SubtractivePatch m_Patch;
};

} // namespace fr::synth
