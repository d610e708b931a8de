// Mixing speed of the loopback output, which tests and headless runs rely on.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioVoice.h"

#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace fr
{
namespace
{

constexpr int Rate = AudioSystem::LoopbackSampleRate;

std::shared_ptr<const AudioClip> Tone(int channels, float frequency)
{
    std::vector<float> samples(static_cast<std::size_t>(Rate * channels));
    for (std::size_t i = 0; i < samples.size(); ++i)
    {
        const auto frame = static_cast<float>(i / static_cast<std::size_t>(channels));
        samples[i] = 0.2f * std::sin(2.0f * std::numbers::pi_v<float> * frequency * frame / Rate);
    }
    return AudioClip::FromSamples("tone", samples, channels, Rate);
}

// One second of output with the game's busiest mix: music, engine loop, effects.
void BM_RenderOneSecond(benchmark::State& state)
{
    AudioSystem audio(AudioSystem::EnOutput::Loopback);
    std::vector<std::unique_ptr<AudioVoice>> voices;
    for (int i = 0; i < state.range(0); ++i)
    {
        auto voice = std::make_unique<AudioVoice>(audio);
        voice->SetClip(Tone(i == 0 ? 2 : 1, 220.0f + 110.0f * static_cast<float>(i)));
        voice->SetIsLoop(true);
        voice->Play();
        voices.push_back(std::move(voice));
    }
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(audio.RenderLoopback(Rate));
    }
}
BENCHMARK(BM_RenderOneSecond)->Arg(3)->Arg(16)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace fr

BENCHMARK_MAIN();
