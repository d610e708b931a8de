#pragma once

#include "synth/Envelope.h"
#include "synth/Instrument.h"

namespace fr::synth
{

struct FmPatch
{
    // Modulator frequency as a multiple of the note's.
    float ratio = 1.0f;
    // Modulation depth at the strike, falling to `sustainIndex` over `indexDecay` seconds.
    float index = 1.0f;
    float sustainIndex = 0.2f;
    float indexDecay = 0.5f;
    // A second carrier slightly detuned gives the slow beating of an electric piano.
    float detuneCents = 0.0f;
    Adsr ampEnv{0.002f, 1.5f, 0.0f, 0.3f};
    float level = 1.0f;
};

// Two-operator frequency modulation: electric pianos, bells, plucked tines.
class FmSynth : public NoteInstrument
{
public:
    explicit FmSynth(const FmPatch& patch) : m_Patch(patch) {}

protected:
    void RenderNote(const Note& note, float gateSeconds, std::vector<float>& voice) const override;

private:
    FmPatch m_Patch;
};

} // namespace fr::synth
