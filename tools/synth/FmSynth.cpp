/*
 * Renders a note as a sine whose phase is modulated by a second sine, with a modulation depth that
 * falls from a bright strike to a steadier tone. The amplitude envelope decides where the voice
 * ends.
 */
#include "synth/FmSynth.h"

#include "synth/Dsp.h"

#include <cmath>

namespace fr::synth
{

void FmSynth::RenderNote(const Note& note, float gateSeconds, std::vector<float>& voice) const
{
    const FmPatch& patch = m_Patch;
    Envelope amp(patch.ampEnv);
    amp.NoteOn();
    const double hz = MidiToHz(note.pitch);
    // 1200 cents make an octave: 7 cents turn 440 Hz into about 441.8 Hz.
    const double detuned = hz * std::exp2(patch.detuneCents / 1200.0);
    const float indexFall = SmoothingCoefficient(patch.indexDecay);
    const int64_t gateSamples = static_cast<int64_t>(SecondsToSamples(gateSeconds));
    // Bounds the voice when the gate is very long and the envelope sustains.
    const int64_t maxSamples = static_cast<int64_t>(SecondsToSamples(MaxNoteSeconds));
    // Softer strikes are also duller, as with a real tine.
    float index = patch.index * (0.5f + 0.5f * note.velocity);
    // Two carriers get half the level each, so their sum peaks no higher than one.
    const float carriers = patch.detuneCents != 0.0f ? 0.5f : 1.0f;

    for (int64_t i = 0; i < maxSamples; ++i)
    {
        if (i == gateSamples)
        {
            amp.NoteOff();
        }
        const double t = static_cast<double>(i) / SampleRate;
        const double modulator = index * std::sin(TwoPi * hz * patch.ratio * t);
        double value = std::sin(TwoPi * hz * t + modulator);
        if (patch.detuneCents != 0.0f)
        {
            value += std::sin(TwoPi * detuned * t + modulator);
        }
        index += (patch.sustainIndex - index) * indexFall;
        voice.push_back(static_cast<float>(value) * carriers * amp.Next() * note.velocity * patch.level);
        // A plucked patch with no sustain can stop here before its gate ends.
        if (amp.IsIdle())
        {
            break;
        }
    }
}

} // namespace fr::synth
