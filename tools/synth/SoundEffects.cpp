#include "synth/SoundEffects.h"

#include "synth/Dsp.h"
#include "synth/Filter.h"
#include "synth/Oscillator.h"
#include "synth/Random.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace fr::synth
{
namespace
{

size_t Samples(double seconds)
{
    return static_cast<size_t>(std::llround(seconds * SampleRate));
}

double Seconds(size_t sample)
{
    return static_cast<double>(sample) / SampleRate;
}

// A fixed block of white noise read round and round, so noise in a loop repeats with it.
std::vector<float> NoiseTable(size_t size, uint32_t seed)
{
    Random random(seed);
    std::vector<float> table(size);
    for (float& value : table)
    {
        value = random.NextBipolar();
    }
    return table;
}

// Renders a loop whose every ingredient repeats after `size` samples. The filters inside `next`
// have memory, so a first lap warms them up and only the second lap is kept.
std::vector<float> RenderLoop(size_t size, const std::function<float(size_t)>& next)
{
    std::vector<float> loop(size);
    for (int lap = 0; lap < 2; ++lap)
    {
        for (size_t i = 0; i < size; ++i)
        {
            loop[i] = next(i);
        }
    }
    return loop;
}

// Phase in cycles at sample i of a tone at baseHz wobbled by sines that each complete whole
// cycles in the loop: the wobble integrates to zero, so the tone's phase also closes the loop.
double WobbledPhase(size_t i, size_t loopSize, double baseHz,
                    const std::vector<std::pair<int, double>>& wobbles)
{
    const double t = Seconds(i);
    const double loopSeconds = Seconds(loopSize);
    double phase = baseHz * t;
    for (const auto& [cycles, depth] : wobbles)
    {
        const double hz = cycles / loopSeconds;
        phase += baseHz * depth * (1.0 - std::cos(TwoPi * hz * t)) / (TwoPi * hz);
    }
    return phase;
}

void FadeEdges(std::vector<float>& samples, double fadeInSeconds, double fadeOutSeconds)
{
    const size_t in = std::min(samples.size(), Samples(fadeInSeconds));
    const size_t out = std::min(samples.size(), Samples(fadeOutSeconds));
    for (size_t i = 0; i < in; ++i)
    {
        samples[i] *= static_cast<float>(i) / static_cast<float>(in);
    }
    for (size_t i = 0; i < out; ++i)
    {
        samples[samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
    }
}

} // namespace

std::vector<float> ButtonClick()
{
    // A bright tick over a short wooden body: crisp, and gone in a twentieth of a second.
    std::vector<float> out(Samples(0.07));
    Random random(0xB077u);
    StateVariableFilter air;
    air.Set(5000.0f, 0.8f);
    for (size_t i = 0; i < out.size(); ++i)
    {
        const double t = Seconds(i);
        const double body =
            std::sin(TwoPi * (820.0 * t + 300.0 * 0.01 * (1.0 - std::exp(-t / 0.01)))) * std::exp(-t / 0.018);
        const double tick = std::sin(TwoPi * 2600.0 * t) * std::exp(-t / 0.004);
        const double noise = air.Process(random.NextBipolar()).highPass * std::exp(-t / 0.0015);
        out[i] = static_cast<float>(0.6 * body + 0.45 * tick + 0.35 * noise);
    }
    FadeEdges(out, 0.0003, 0.01);
    return out;
}

std::vector<float> EngineLoop()
{
    // A small buzzing toy motor: a narrow pulse with a gentle putter and a hum an octave down.
    const size_t size = Samples(1.0);
    const double baseHz = 118.0;
    const std::vector<std::pair<int, double>> wobble = {{3, 0.012}, {7, 0.006}};
    const std::vector<float> noise = NoiseTable(size, 0xE61u);
    LadderFilter tone;
    tone.Set(1400.0f, 0.35f);
    StateVariableFilter hiss;
    hiss.Set(1800.0f, 1.2f);
    return RenderLoop(size,
                      [&](size_t i)
                      {
                          const double phase = WobbledPhase(i, size, baseHz, wobble);
                          const double cycle = phase - std::floor(phase);
                          // Sum of a few harmonics of a narrow pulse keeps the buzz free of aliasing.
                          double pulse = 0.0;
                          for (int h = 1; h <= 14; ++h)
                          {
                              pulse += std::sin(TwoPi * h * 0.28) / h * std::cos(TwoPi * h * cycle);
                          }
                          const double hum = std::sin(TwoPi * phase * 0.5);
                          const double t = Seconds(i);
                          const double putter = 0.8 + 0.2 * std::sin(TwoPi * 29.0 * t);
                          const float body = tone.Process(static_cast<float>(0.55 * pulse * putter));
                          const float air =
                              hiss.Process(noise[i]).bandPass * static_cast<float>(0.06 * putter);
                          return body + air + static_cast<float>(0.3 * hum);
                      });
}

std::vector<float> StartSpin()
{
    // Wheels winding up: a tone and a rush of air that both climb for a second, then let go.
    std::vector<float> out(Samples(1.2));
    Oscillator saw(Oscillator::EnWave::Saw);
    Oscillator sub(Oscillator::EnWave::Square);
    Oscillator noise(Oscillator::EnWave::Noise, 0x5B1Eu);
    LadderFilter tone;
    StateVariableFilter rush;
    for (size_t i = 0; i < out.size(); ++i)
    {
        const float t = static_cast<float>(Seconds(i));
        const float rise = std::min(1.0f, t / 1.0f);
        const float curve = rise * rise * (3.0f - 2.0f * rise);
        const float hz = 140.0f * std::exp2(2.7f * curve);
        tone.Set(500.0f * std::exp2(3.4f * curve), 0.5f);
        rush.Set(700.0f * std::exp2(2.5f * curve), 2.0f);
        const float voice = tone.Process(0.6f * saw.Next(hz) + 0.25f * sub.Next(hz * 0.5f));
        const float air = rush.Process(noise.Next(0.0f)).bandPass;
        const float envelope = std::min(1.0f, t / 0.03f) * (t < 0.9f ? 1.0f : std::exp(-(t - 0.9f) / 0.07f));
        out[i] = envelope * (voice + 0.35f * air);
    }
    FadeEdges(out, 0.0, 0.02);
    return out;
}

std::vector<float> CoinChime()
{
    // Two bell tones a fourth apart: a short first strike, then the upper one rings out.
    std::vector<float> out(Samples(0.6));
    const double firstHz = MidiToHz(83.0f);  // B5
    const double secondHz = MidiToHz(88.0f); // E6
    const double secondAt = 0.075;
    auto bell = [](double hz, double t, double decay)
    {
        const double index = 1.2 * std::exp(-t / 0.05);
        const double shimmer = 0.18 * std::sin(TwoPi * hz * 3.0 * t) * std::exp(-t / 0.03);
        return (std::sin(TwoPi * hz * t + index * std::sin(TwoPi * hz * t)) + shimmer) * std::exp(-t / decay);
    };
    for (size_t i = 0; i < out.size(); ++i)
    {
        const double t = Seconds(i);
        double value = 0.0;
        if (t < secondAt + 0.004)
        {
            // The first tone is damped over 4 ms as the second one strikes.
            const double damp = t < secondAt ? 1.0 : 1.0 - (t - secondAt) / 0.004;
            value += 0.8 * damp * bell(firstHz, t, 0.2);
        }
        if (t >= secondAt)
        {
            value += bell(secondHz, t - secondAt, 0.16);
        }
        out[i] = static_cast<float>(value * std::min(1.0, t / 0.0008));
    }
    FadeEdges(out, 0.0, 0.03);
    return out;
}

std::vector<float> SkidLoop()
{
    // Rubber squeal: a high tone that wavers as the tyre grips and slips, over a band of hiss.
    const size_t size = Samples(1.2);
    const double baseHz = 1050.0;
    const std::vector<std::pair<int, double>> wobble = {{7, 0.018}, {13, 0.01}, {29, 0.004}};
    const std::vector<float> noise = NoiseTable(size, 0x5C1Du);
    StateVariableFilter band;
    band.Set(2600.0f, 1.6f);
    StateVariableFilter soften;
    soften.Set(5500.0f, 0.7f);
    const double loopSeconds = Seconds(size);
    return RenderLoop(
        size,
        [&](size_t i)
        {
            const double t = Seconds(i);
            const double phase = WobbledPhase(i, size, baseHz, wobble);
            const double grip = 0.75 + 0.15 * std::sin(TwoPi * 5.0 / loopSeconds * t) +
                                0.1 * std::sin(TwoPi * 11.0 / loopSeconds * t + 1.0);
            const double squeal = std::sin(TwoPi * phase) + 0.35 * std::sin(TwoPi * 2.0 * phase + 0.5) +
                                  0.12 * std::sin(TwoPi * 3.0 * phase);
            const float hiss = band.Process(noise[i]).bandPass;
            return soften.Process(static_cast<float>(0.55 * grip * squeal) + 0.9f * hiss).lowPass;
        });
}

} // namespace fr::synth
