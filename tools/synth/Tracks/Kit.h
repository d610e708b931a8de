#pragma once

#include "synth/Drum.h"
#include "synth/FmSynth.h"
#include "synth/Instrument.h"
#include "synth/Sequencer.h"
#include "synth/SubtractiveSynth.h"

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace fr::synth
{

// Building blocks the songs share: instrument makers, drum sounds and ways to write bars.
using InstrumentPtr = std::shared_ptr<const Instrument>;

InstrumentPtr MakeSynth(const SubtractivePatch& patch);
InstrumentPtr MakeFm(const FmPatch& patch);
InstrumentPtr MakeDrum(const DrumPatch& patch);

DrumPatch KickPatch(float startHz, float endHz, float decay, float drive = 1.0f);
DrumPatch SnarePatch(float toneHz, float noiseDecay, float noiseHz);
DrumPatch ClapPatch(float noiseDecay = 0.12f);
DrumPatch HatPatch(float decay, float cutoffHz = 7500.0f);
DrumPatch TomPatch(float hz, float decay);
// A short pitched knock: clave, woodblock, rim.
DrumPatch KnockPatch(float hz, float decay);

inline double BarStep(int bar)
{
    return static_cast<double>(bar) * 16.0;
}

// Writes a one-bar drum pattern into every bar for which `isPlayed` says yes.
void AddBars(std::vector<Note>& notes, const Arrangement& form, std::string_view pattern,
             const std::function<bool(int bar)>& isPlayed, float pitch = 60.0f, float velocity = 1.0f);

// Plays the chord's tones (and the same an octave up, as indexes 0.. of the doubled list) in the
// order the digits give, one every `stepLength` steps. '.' rests.
void AddArpeggio(std::vector<Note>& notes, double startStep, const std::vector<float>& chord,
                 std::string_view order, double stepLength, double noteLength, float velocity = 1.0f);

// A drum roll over the last bar of a section: hits every step, growing louder.
void AddRoll(std::vector<Note>& notes, int bar, int firstStep, float pitch = 60.0f);

} // namespace fr::synth
