/*
 * Renders each part of a song to a stereo loop, sums those loops into a dry mix, and collects
 * scaled copies on a reverb bus and a delay bus. Each bus then goes through its effect, and the
 * result is added to the same mix. Every buffer is one loop long and treated as circular, so
 * effects get a first lap to fill their memory and a second lap that is heard. Sends are taken
 * after gain, pan and ducking, so turning a part down also turns down its echoes and reverb.
 */
#include "synth/Dsp.h"
#include "synth/Effects.h"
#include "synth/Song.h"

#include <algorithm>
#include <cmath>

namespace fr::synth
{
namespace
{

// Runs a stereo effect over the loop twice and keeps the second pass, so its tail from the end
// of the loop is already ringing at the start, exactly as it will when the game repeats it.
template <typename Effect>
void ProcessLooped(Effect& effect, const StereoBuffer& input, float returnGain, StereoBuffer& out)
{
    const size_t size = input.Size();
    for (int pass = 0; pass < 2; ++pass)
    {
        for (size_t i = 0; i < size; ++i)
        {
            float left = 0.0f;
            float right = 0.0f;
            effect.Process(input.left[i], input.right[i], left, right);
            // The second pass adds to out instead of assigning, because out already holds the dry
            // mix.
            if (pass == 1)
            {
                out.left[i] += left * returnGain;
                out.right[i] += right * returnGain;
            }
        }
    }
}

// Gain of a ducked part at a point of the beat: a 5 ms dip, then a smooth way back.
float DuckGain(double beatPhase, double beatSeconds, float depth, float recovery)
{
    // With half-second beats, depth 0.5 and recovery 0.6, phase 0 gives attack 0 and gain 1, so
    // the beat starts without a jump. At phase 0.3 attack is 1, x is 0.5 and held is 0.5, which
    // gives 0.75. From phase 0.6 on the gain is back at 1. The 0.05 floor prevents a division by
    // zero.
    const double seconds = beatPhase * beatSeconds;
    const double attack = std::min(1.0, seconds / 0.005);
    const double x = std::clamp(beatPhase / std::max(0.05, static_cast<double>(recovery)), 0.0, 1.0);
    const double held = 1.0 - x * x * (3.0 - 2.0 * x);
    return static_cast<float>(1.0 - depth * attack * held);
}

StereoBuffer RenderPartToStereo(const Part& part, const Song& song, int64_t loopSamples)
{
    std::vector<float> mono(static_cast<size_t>(loopSamples), 0.0f);
    part.instrument->RenderPart(part.notes, song.timing, mono);
    const float gain = DbToGain(part.gainDb);
    StereoBuffer stereo(mono.size());
    if (part.chorusMix > 0.0f)
    {
        Chorus chorus(0.35f, 0.004f, part.chorusMix, loopSamples);
        for (int pass = 0; pass < 2; ++pass)
        {
            for (int64_t i = 0; i < loopSamples; ++i)
            {
                float left = 0.0f;
                float right = 0.0f;
                chorus.Process(mono[static_cast<size_t>(i)], i, left, right);
                // Assigning lets the second pass overwrite the first, which only warms up the
                // chorus.
                stereo.left[static_cast<size_t>(i)] = left;
                stereo.right[static_cast<size_t>(i)] = right;
            }
        }
    }
    else
    {
        stereo.left = mono;
        stereo.right = mono;
    }
    // Constant-power pan, unity in the middle.
    const float angle = static_cast<float>(Pi) * 0.25f * (std::clamp(part.pan, -1.0f, 1.0f) + 1.0f);
    // At pan 0 sine and cosine are both about 0.707, and the root of two brings each side back to
    // 1. Hard left gives about 1.414 and 0.
    const float leftGain = gain * std::sqrt(2.0f) * std::cos(angle);
    const float rightGain = gain * std::sqrt(2.0f) * std::sin(angle);
    const double samplesPerBeat = song.timing.SamplesPerStep() * Timing::StepsPerBeat;
    const double beatSeconds = samplesPerBeat / SampleRate;
    for (size_t i = 0; i < stereo.Size(); ++i)
    {
        float duck = 1.0f;
        if (part.duck > 0.0f)
        {
            const double beats = static_cast<double>(i) / samplesPerBeat;
            duck = DuckGain(beats - std::floor(beats), beatSeconds, part.duck, song.duckRecovery);
        }
        stereo.left[i] *= leftGain * duck;
        stereo.right[i] *= rightGain * duck;
    }
    return stereo;
}

} // namespace

StereoBuffer RenderSong(const Song& song)
{
    const int64_t loopSamples = song.LoopSamples();
    const size_t size = static_cast<size_t>(loopSamples);
    StereoBuffer mix(size);
    StereoBuffer reverbBus(size);
    StereoBuffer delayBus(size);
    for (const Part& part : song.parts)
    {
        const StereoBuffer stereo = RenderPartToStereo(part, song, loopSamples);
        for (size_t i = 0; i < size; ++i)
        {
            mix.left[i] += stereo.left[i];
            mix.right[i] += stereo.right[i];
            reverbBus.left[i] += stereo.left[i] * part.reverbSend;
            reverbBus.right[i] += stereo.right[i] * part.reverbSend;
            delayBus.left[i] += stereo.left[i] * part.delaySend;
            delayBus.right[i] += stereo.right[i] * part.delaySend;
        }
    }
    // Echoes keep straight time even in a swung song.
    const int delaySamples = static_cast<int>(std::lround(song.delaySteps * song.timing.SamplesPerStep()));
    PingPongDelay delay(delaySamples, song.delayFeedback, song.delayDampingHz);
    ProcessLooped(delay, delayBus, song.delayReturn, mix);
    Reverb reverb(song.reverbRoom, song.reverbDamping);
    // The reverb reads its own bus, so the echoes just added to the mix gain no reverb.
    ProcessLooped(reverb, reverbBus, song.reverbReturn, mix);
    return mix;
}

} // namespace fr::synth
