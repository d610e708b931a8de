/*
 * Renders one drum hit sample by sample as the sum of a falling sine and filtered noise, each with
 * its own decay, then saturates and scales the result. The gate time is ignored: the decay times
 * alone set the length, up to MaxNoteSeconds. RenderPart in the base class calls this for each
 * note and mixes the voice into the part.
 */
#include "synth/Drum.h"

#include "synth/Dsp.h"
#include "synth/Filter.h"
#include "synth/Random.h"

#include <algorithm>
#include <cmath>

namespace fr::synth
{

void Drum::RenderNote(const Note& note, float, std::vector<float>& voice) const
{
    const DrumPatch& patch = m_Patch;
    // Pitch 72 doubles the frequencies and 48 halves them; the noise cutoff moves along with the
    // body.
    const float tune = patch.isTuned ? std::exp2((note.pitch - 60.0f) / 12.0f) : 1.0f;
    const float burstTime = static_cast<float>(patch.bursts - 1) * patch.burstSpacing;
    // Long enough for both parts to fall below -60 dB.
    const float seconds =
        std::min(MaxNoteSeconds, 7.0f * std::max(patch.toneDecay, patch.noiseDecay) + burstTime);
    const int64_t samples = static_cast<int64_t>(SecondsToSamples(seconds));
    // The seed depends only on the note's step and pitch, so no random state is carried over from
    // one note to the next.
    Random random(
        Random::Hash(static_cast<uint32_t>(note.step * 16.0), static_cast<uint32_t>(note.pitch * 8.0f)));
    StateVariableFilter noiseFilter;
    noiseFilter.Set(patch.noiseCutoffHz * tune, patch.noiseQ);

    // Exponential decays advance by one multiplication a sample.
    auto perSample = [](float seconds)
    {
        // After the given time the level is down to 1/e, about 37 %, not to silence.
        return std::exp(-1.0f / SecondsToSamples(seconds));
    };
    const float pitchFall = perSample(patch.pitchDecay);
    const float toneFall = perSample(patch.toneDecay);
    const float noiseFall = perSample(patch.noiseDecay);
    // Early bursts die quickly: with the default 11 ms spacing they fall to about 16 % before the
    // next one starts.
    const float burstFall = perSample(0.006f);
    const size_t burstSamples = static_cast<size_t>(SecondsToSamples(patch.burstSpacing));
    float sweep = 1.0f;
    float toneEnvelope = 1.0f;
    float noiseEnvelope = 1.0f;
    double phase = 0.0;
    // Keeps a full-scale sample at full scale after saturation. With a drive of 2, SoftClip gives
    // 0.984 and the factor is 1.016, so quiet samples rise about twofold while loud ones stay near
    // 1.
    const float normaliser = patch.drive > 1.0f ? 1.0f / SoftClip(patch.drive) : 1.0f;
    voice.reserve(static_cast<size_t>(samples));
    for (int64_t i = 0; i < samples; ++i)
    {
        float value = 0.0f;
        if (patch.toneLevel > 0.0f)
        {
            const float hz = tune * (patch.toneEndHz + (patch.toneStartHz - patch.toneEndHz) * sweep);
            // The phase is accumulated because the frequency changes every sample; computing it
            // from the elapsed time would distort the sweep.
            phase += hz / SampleRate;
            // A couple of samples of attack keep the strike from being a bare step.
            const float attack = std::min(1.0f, static_cast<float>(i) / 2.0f);
            value += patch.toneLevel * attack * toneEnvelope * static_cast<float>(std::sin(TwoPi * phase));
            sweep *= pitchFall;
            toneEnvelope *= toneFall;
        }
        if (patch.noiseLevel > 0.0f)
        {
            // Each clap burst restarts the envelope; the last one rings out at the full decay.
            const size_t sample = static_cast<size_t>(i);
            const size_t lastBurstStart = burstSamples * static_cast<size_t>(patch.bursts - 1);
            // With three bursts of 485 samples the envelope restarts at samples 0, 485 and 970.
            // The check for zero spacing must come before the remainder.
            if (burstSamples > 0 && sample <= lastBurstStart && sample % burstSamples == 0)
            {
                noiseEnvelope = 1.0f;
            }
            const bool isLastBurst = sample >= lastBurstStart;
            const StateVariableFilter::Output filtered = noiseFilter.Process(random.NextBipolar());
            const float shaped = patch.noiseFilter == DrumPatch::EnNoiseFilter::LowPass ? filtered.lowPass
                                 : patch.noiseFilter == DrumPatch::EnNoiseFilter::BandPass
                                     ? filtered.bandPass
                                     : filtered.highPass;
            value += patch.noiseLevel * noiseEnvelope * shaped;
            noiseEnvelope *= isLastBurst ? noiseFall : burstFall;
        }
        if (patch.drive > 1.0f)
        {
            value = SoftClip(value * patch.drive) * normaliser;
        }
        voice.push_back(value * note.velocity * patch.level);
    }
}

} // namespace fr::synth
