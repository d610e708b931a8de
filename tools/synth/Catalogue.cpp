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
    clip.samples.reserve(loop.Size() * 2);
    for (size_t i = 0; i < loop.Size(); ++i)
    {
        clip.samples.push_back(loop.left[i]);
        clip.samples.push_back(loop.right[i]);
    }
    return clip;
}

PcmClip RenderEffect(std::vector<float> (*make)())
{
    PcmClip clip{SampleRate, 1, make()};
    NormalizePeak(clip.samples, EffectPeakDb);
    return clip;
}

ClipSpec Music(std::string name, Song (*compose)())
{
    return {"bgm/" + name + ".ogg", ClipSpec::EnKind::Music, true,
            [compose]
            {
                return RenderMusic(compose);
            }};
}

ClipSpec Effect(std::string name, bool isLoop, std::vector<float> (*make)())
{
    return {"sfx/" + name + ".wav", ClipSpec::EnKind::Effect, isLoop,
            [make]
            {
                return RenderEffect(make);
            }};
}

} // namespace

const std::vector<ClipSpec>& Catalogue()
{
    static const std::vector<ClipSpec> clips = {
        Music("Menu", &MenuSong),
        Music("TokyoNight", &TokyoNightSong),
        Music("Envy_KVR", &EnvySong),
        Music("Flower303_KVR", &Flower303Song),
        Music("Owe_world_KVR", &OweWorldSong),
        Music("RAINBOW_KVR", &RainbowSong),
        Effect("Button", false, &ButtonClick),
        Effect("Engine", true, &EngineLoop),
        Effect("StartSpin", false, &StartSpin),
        Effect("Coin", false, &CoinChime),
        Effect("Skid", true, &SkidLoop),
    };
    return clips;
}

} // namespace fr::synth
