/*
 * Lists the game's audio clips as recipes, each with a path, a kind, a loop flag, a peak level and
 * a function that renders it. Building the list renders nothing, as the sound is made when a
 * recipe's function is called. Music is composed, rendered and mastered into a stereo clip, while
 * effects are generated as mono and scaled to their peak.
 */
#include "synth/Catalogue.h"

#include "synth/Dsp.h"
#include "synth/Mastering.h"
#include "synth/SoundEffects.h"
#include "synth/Tracks/Tracks.h"

namespace fr::synth
{
namespace
{

PcmClip RenderMusic(Song (*compose)())
{
    StereoBuffer loop = RenderSong(compose());
    MasterLoop(loop, MusicRmsDb, MusicCeilingDb);
    PcmClip clip{SampleRate, 2, {}};
    // Left and right samples alternate, so frame i sits at 2 * i and 2 * i + 1 and the clip holds
    // two values a frame.
    clip.samples.reserve(loop.Size() * 2);
    for (size_t i = 0; i < loop.Size(); ++i)
    {
        clip.samples.push_back(loop.left[i]);
        clip.samples.push_back(loop.right[i]);
    }
    return clip;
}

ClipRecipe Music(const std::string& name, Song (*compose)())
{
    // The function pointer is captured by value, because the recipe outlives this call. Effect
    // does the same with its peak.
    return {"bgm/" + name + ".ogg", ClipRecipe::EnKind::Music, true, MusicCeilingDb,
            [compose]
            {
                return RenderMusic(compose);
            }};
}

ClipRecipe Effect(const std::string& name, bool isLoop, float peakDb, std::vector<float> (*make)())
{
    return {"sfx/" + name + ".wav", ClipRecipe::EnKind::Effect, isLoop, peakDb,
            [make, peakDb]
            {
                PcmClip clip{SampleRate, 1, make()};
                // Scaling comes after generation, so the level in the list holds whatever
                // amplitude the generator used. A peak of -3 dB is about 0.71 of full scale.
                NormalizePeak(clip.samples, peakDb);
                return clip;
            }};
}

} // namespace

const std::vector<ClipRecipe>& Catalogue()
{
    // Built on the first call and kept until the program ends, so callers may hold pointers to its
    // entries.
    static const std::vector<ClipRecipe> clips = {
        Music("Menu", &MenuSong),
        Music("TokyoNight", &TokyoNightSong),
        Music("Envy_KVR", &EnvySong),
        Music("Flower303_KVR", &Flower303Song),
        Music("Owe_world_KVR", &OweWorldSong),
        Music("RAINBOW_KVR", &RainbowSong),
        // The short cues stand out; the engine and skid loops run under the music for whole runs,
        // so they sit well below its loudness.
        Effect("Button", false, -3.0f, &ButtonClick),
        Effect("Engine", true, -15.0f, &EngineLoop),
        Effect("StartSpin", false, -4.0f, &StartSpin),
        Effect("Coin", false, -3.0f, &CoinChime),
        Effect("Skid", true, -9.0f, &SkidLoop),
    };
    return clips;
}

} // namespace fr::synth
