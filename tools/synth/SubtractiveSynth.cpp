/*
 * Renders a note by stepping oscillators, filter and envelopes sample by sample and appending the
 * result to the caller's buffer. The generators are local to the call and the patch is only read,
 * so notes share no state. Both envelopes start before the loop and enter release when the gate
 * ends; the loop stops once the loudness envelope is idle or the length cap is reached.
 */
#include "synth/SubtractiveSynth.h"

#include "synth/Dsp.h"
#include "synth/Filter.h"
#include "synth/Random.h"

#include <algorithm>
#include <cmath>

namespace fr::synth
{
namespace
{

constexpr int64_t ControlInterval = 8;

} // namespace

void SubtractiveSynth::RenderNote(const Note& note, float gateSeconds, std::vector<float>& voice) const
{
    const SubtractivePatch& patch = m_Patch;
    const int unison = std::max(1, patch.unison);
    // The seed comes from the note's own position and pitch, so rendering the same note again
    // gives the same phases and noise. Reordering the draws below changes the sound.
    Random random(
        Random::Hash(static_cast<uint32_t>(note.step * 16.0), static_cast<uint32_t>(note.pitch * 8.0f)));

    std::vector<Oscillator> first;
    std::vector<Oscillator> second;
    std::vector<float> ratios;
    for (int i = 0; i < unison; ++i)
    {
        // Spreads the copies evenly around the true pitch: three copies at 14 cents give -7, 0 and
        // +7. A single copy is handled apart because it would divide by zero.
        const float spread =
            unison == 1 ? 0.0f : static_cast<float>(i) / static_cast<float>(unison - 1) - 0.5f;
        ratios.push_back(std::exp2(spread * patch.unisonCents / 1200.0f));
        first.emplace_back(patch.wave1, random.NextU32());
        second.emplace_back(patch.wave2, random.NextU32());
        // Free-running phases keep unison copies from starting in step (which would sound like one).
        if (unison > 1)
        {
            first.back().SetPhase(random.NextUnit());
            second.back().SetPhase(random.NextUnit());
        }
        first.back().SetPulseWidth(patch.pulseWidth);
        second.back().SetPulseWidth(patch.pulseWidth);
    }
    Oscillator noise(Oscillator::EnWave::Noise, random.NextU32());
    LadderFilter filter;
    Envelope amp(patch.ampEnv);
    Envelope cutoffEnv(patch.filterEnv);
    amp.NoteOn();
    cutoffEnv.NoteOn();

    const float baseHz = MidiToHz(note.pitch);
    const float osc2Ratio = std::exp2(patch.osc2Semitones / 12.0f);
    const float keyOctaves = patch.keyTrack * (note.pitch - 60.0f) / 12.0f;
    // Detuned copies add up roughly by power, hence the square root: four copies with osc2Level 1
    // are scaled by 1 / (2 * 2) = 0.25.
    const float mixScale = 1.0f / (std::sqrt(static_cast<float>(unison)) * (1.0f + patch.osc2Level));
    const int64_t gateSamples = static_cast<int64_t>(SecondsToSamples(gateSeconds));
    const int64_t maxSamples = static_cast<int64_t>(SecondsToSamples(MaxNoteSeconds));
    // Softer notes are also darker: velocity 0.6 lowers the cutoff by 0.2 octaves.
    const float velocityOctaves = 0.5f * (note.velocity - 1.0f);

    for (int64_t i = 0; i < maxSamples; ++i)
    {
        if (i == gateSamples)
        {
            amp.NoteOff();
            cutoffEnv.NoteOff();
        }
        const float seconds = static_cast<float>(i) / SampleRate;
        float vibrato = 1.0f;
        if (patch.vibratoCents > 0.0f && seconds > patch.vibratoDelay)
        {
            // The depth fades in over the half second after the delay.
            const float depth = std::min(1.0f, (seconds - patch.vibratoDelay) * 2.0f) * patch.vibratoCents;
            vibrato =
                std::exp2(depth * std::sin(static_cast<float>(TwoPi) * patch.vibratoHz * seconds) / 1200.0f);
        }
        const float hz = baseHz * vibrato;
        float sum = 0.0f;
        for (int u = 0; u < unison; ++u)
        {
            sum += first[static_cast<size_t>(u)].Next(hz * ratios[static_cast<size_t>(u)]);
            if (patch.osc2Level > 0.0f)
            {
                sum += patch.osc2Level *
                       second[static_cast<size_t>(u)].Next(hz * ratios[static_cast<size_t>(u)] * osc2Ratio);
            }
        }
        sum *= mixScale;
        if (patch.noiseLevel > 0.0f)
        {
            sum += patch.noiseLevel * noise.Next(0.0f);
        }
        // Stepped on every sample although only every eighth value is used, or the envelope would
        // run eight times too slowly.
        const float filterLevel = cutoffEnv.Next();
        // The cutoff moves at a control rate; per-sample updates cost much and sound the same.
        if (i % ControlInterval == 0)
        {
            const float octaves = patch.filterEnvOctaves * filterLevel + keyOctaves + velocityOctaves;
            filter.Set(patch.cutoffHz * std::exp2(octaves), patch.resonance);
        }
        const float level = amp.Next();
        voice.push_back(filter.Process(sum) * level * note.velocity * patch.level);
        if (amp.IsIdle())
        {
            break;
        }
    }
}

} // namespace fr::synth
