// Mixing speed of the loopback output, which tests and headless runs rely on, and what the
// game's music costs held decoded or streamed: load time, resident memory, and the decoding
// that streaming adds to every second played.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioVoice.h"
#include "engine/audio/OggVorbisStream.h"
#include "engine/core/Engine.h"
#include "engine/scene/SceneManager.h"

#include <AL/alc.h>
#include <AL/alext.h>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <malloc.h>
#include <memory>
#include <numbers>
#include <unistd.h>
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

// The game's music tracks, made by the build.
std::vector<std::filesystem::path> MusicFiles()
{
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(FR_MEDIA_DIR "/audio/bgm", error))
    {
        if (entry.path().extension() == ".ogg")
        {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<std::uint8_t> ReadFile(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(std::max<std::streamoff>(file.tellg(), 0)));
    file.seekg(0);
    file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

enum class EnHeld
{
    Decoded,
    Streamed,
};

// A track as the game would hold it, read from disk.
std::shared_ptr<const AudioClip> LoadMusic(const std::filesystem::path& path, EnHeld held)
{
    return held == EnHeld::Streamed ? AudioClip::Load(path)
                                    : AudioClip::Decode(path.string(), ReadFile(path));
}

double ResidentMegabytes()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

bool HasMusic(benchmark::State& state, const std::vector<std::filesystem::path>& files)
{
    if (files.empty())
    {
        state.SkipWithError("No music in " FR_MEDIA_DIR "/audio/bgm: build the fr_media_audio target first");
        return false;
    }
    return true;
}

// Loading every track, as a scene that keeps them all at hand does.
void BM_LoadAllMusic(benchmark::State& state)
{
    const auto held = static_cast<EnHeld>(state.range(0));
    const std::vector<std::filesystem::path> files = MusicFiles();
    if (!HasMusic(state, files))
    {
        return;
    }
    for (auto _ : state)
    {
        std::vector<std::shared_ptr<const AudioClip>> clips;
        for (const auto& path : files)
        {
            clips.push_back(LoadMusic(path, held));
        }
        benchmark::DoNotOptimize(clips);
    }
    state.counters["tracks"] = static_cast<double>(files.size());
}
BENCHMARK(BM_LoadAllMusic)
    ->ArgName("streamed")
    ->Arg(static_cast<int>(EnHeld::Decoded))
    ->Arg(static_cast<int>(EnHeld::Streamed))
    ->Unit(benchmark::kMillisecond);

// Resident memory that every track adds, held, then with one playing (a title screen).
void BM_MusicResidentMemory(benchmark::State& state)
{
    const auto held = static_cast<EnHeld>(state.range(0));
    const std::vector<std::filesystem::path> files = MusicFiles();
    if (!HasMusic(state, files))
    {
        return;
    }
    double heldMegabytes = 0.0;
    double playingMegabytes = 0.0;
    for (auto _ : state)
    {
        AudioSystem audio(AudioSystem::EnOutput::Loopback);
        audio.RenderLoopback(Rate / 10);
        const double before = ResidentMegabytes();
        std::vector<std::shared_ptr<const AudioClip>> clips;
        for (const auto& path : files)
        {
            clips.push_back(LoadMusic(path, held));
        }
        heldMegabytes = ResidentMegabytes() - before;
        AudioVoice voice(audio);
        voice.SetClip(clips.front());
        voice.SetIsLoop(true);
        voice.Play();
        benchmark::DoNotOptimize(audio.RenderLoopback(Rate));
        playingMegabytes = ResidentMegabytes() - before;
    }
    state.counters["held_MB"] = heldMegabytes;
    state.counters["playing_MB"] = playingMegabytes;
}
BENCHMARK(BM_MusicResidentMemory)
    ->ArgName("streamed")
    ->Arg(static_cast<int>(EnHeld::Decoded))
    ->Arg(static_cast<int>(EnHeld::Streamed))
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// One second of a track played on the loopback; streamed, that includes decoding it.
void BM_PlayMusicOneSecond(benchmark::State& state)
{
    const auto held = static_cast<EnHeld>(state.range(0));
    const std::vector<std::filesystem::path> files = MusicFiles();
    if (!HasMusic(state, files))
    {
        return;
    }
    AudioSystem audio(AudioSystem::EnOutput::Loopback);
    AudioVoice voice(audio);
    voice.SetClip(LoadMusic(files.front(), held));
    voice.SetIsLoop(true);
    voice.Play();
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(audio.RenderLoopback(Rate));
    }
}
BENCHMARK(BM_PlayMusicOneSecond)
    ->ArgName("streamed")
    ->Arg(static_cast<int>(EnHeld::Decoded))
    ->Arg(static_cast<int>(EnHeld::Streamed))
    ->Unit(benchmark::kMillisecond);

// One second of a looped track on the output of a headless run, driven by the frames: the
// stream queues silence there instead of decoding (compare BM_PlayMusicOneSecond/streamed:1).
void BM_PlayMusicOneSecondUnheard(benchmark::State& state)
{
    const std::vector<std::filesystem::path> files = MusicFiles();
    if (!HasMusic(state, files))
    {
        return;
    }
    Engine engine;
    engine.AddModule<AudioSystem>(AudioSystem::EnOutput::Silent);
    auto& source = engine.GetScenes().CreateObject("Music").AddComponent<AudioSource>();
    source.SetClip(LoadMusic(files.front(), EnHeld::Streamed));
    source.SetIsLoop(true);
    source.Play();
    for (auto _ : state)
    {
        engine.RunFrames(50, 0.02f);
    }
    if (!source.IsPlaying())
    {
        state.SkipWithError("the music stopped");
    }
}
BENCHMARK(BM_PlayMusicOneSecondUnheard)->Unit(benchmark::kMillisecond);

// The decoder alone, one second of a track at a time.
void BM_DecodeMusicOneSecond(benchmark::State& state)
{
    const std::vector<std::filesystem::path> files = MusicFiles();
    if (!HasMusic(state, files))
    {
        return;
    }
    const std::vector<std::uint8_t> bytes = ReadFile(files.front());
    OggVorbisStream stream;
    if (Result<void> opened = stream.Open(bytes); !opened)
    {
        state.SkipWithError(opened.GetError().c_str());
        return;
    }
    std::vector<std::int16_t> second(static_cast<std::size_t>(stream.GetSampleRate() * stream.GetChannels()));
    for (auto _ : state)
    {
        if (const Result<int> frames = stream.Read(second); !frames || *frames < stream.GetSampleRate())
        {
            stream.Rewind();
        }
        benchmark::DoNotOptimize(second.data());
    }
}
BENCHMARK(BM_DecodeMusicOneSecond)->Unit(benchmark::kMillisecond);

// The heap an audio system takes, and what a sound costs to start: a coin's pickup played on a
// voice that takes a source from the pool and hands it back at the frame's end, among `voices`
// others that keep theirs idle (a long course's collected coins).
void BM_StartPickupSound(benchmark::State& state)
{
    const struct mallinfo2 before = mallinfo2();
    Engine engine;
    AudioSystem& audio = engine.AddModule<AudioSystem>(AudioSystem::EnOutput::Loopback);
    const struct mallinfo2 after = mallinfo2();
    const auto pickup = Tone(1, 880.0f);
    std::vector<std::unique_ptr<AudioVoice>> voices;
    for (int i = 0; i < state.range(0); ++i)
    {
        voices.push_back(std::make_unique<AudioVoice>(audio));
        voices.back()->SetClip(pickup);
    }
    std::size_t next = 0;
    for (auto _ : state)
    {
        AudioVoice& voice = *voices[next];
        next = (next + 1) % voices.size();
        voice.Play();
        benchmark::DoNotOptimize(voice.IsPlaying());
        voice.Stop();
    }
    state.counters["system_heap_MB"] =
        static_cast<double>((after.uordblks + after.hblkhd) - (before.uordblks + before.hblkhd)) / 1e6;
}
BENCHMARK(BM_StartPickupSound)->ArgName("voices")->Arg(16)->Arg(400);

// What the sound library's context takes asked for few or many sources: OpenAL Soft 1.19 makes
// 256 voices with every context whatever is asked, so the game's share cannot shrink below this.
void BM_LibraryContextHeap(benchmark::State& state)
{
    const auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    ALCdevice* device = open != nullptr ? open(nullptr) : nullptr;
    if (device == nullptr)
    {
        state.SkipWithError("OpenAL's loopback output cannot be opened");
        return;
    }
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 Rate,
                                 ALC_MONO_SOURCES,
                                 static_cast<ALCint>(state.range(0)),
                                 ALC_STEREO_SOURCES,
                                 1,
                                 ALC_MAX_AUXILIARY_SENDS,
                                 0,
                                 0};
    double megabytes = 0.0;
    for (auto _ : state)
    {
        const struct mallinfo2 before = mallinfo2();
        ALCcontext* context = alcCreateContext(device, attributes);
        const struct mallinfo2 after = mallinfo2();
        megabytes =
            static_cast<double>((after.uordblks + after.hblkhd) - (before.uordblks + before.hblkhd)) / 1e6;
        alcDestroyContext(context);
    }
    alcCloseDevice(device);
    state.counters["context_heap_MB"] = megabytes;
}
BENCHMARK(BM_LibraryContextHeap)->ArgName("sources")->Arg(8)->Arg(255)->Iterations(3);

} // namespace
} // namespace fr

BENCHMARK_MAIN();
