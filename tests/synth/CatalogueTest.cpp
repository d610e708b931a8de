#include "synth/Catalogue.h"

#include "synth/Dsp.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace fr::synth
{
namespace
{

TEST(Catalogue, HoldsTheMenuTrackTheFiveCourseTracksAndTheFiveEffects)
{
    struct Expected
    {
        const char* path;
        ClipSpec::EnKind kind;
        bool isLoop;
    };
    const Expected expected[] = {
        {"bgm/Menu.ogg", ClipSpec::EnKind::Music, true},
        {"bgm/TokyoNight.ogg", ClipSpec::EnKind::Music, true},
        {"bgm/Envy_KVR.ogg", ClipSpec::EnKind::Music, true},
        {"bgm/Flower303_KVR.ogg", ClipSpec::EnKind::Music, true},
        {"bgm/Owe_world_KVR.ogg", ClipSpec::EnKind::Music, true},
        {"bgm/RAINBOW_KVR.ogg", ClipSpec::EnKind::Music, true},
        {"sfx/Button.wav", ClipSpec::EnKind::Effect, false},
        {"sfx/Engine.wav", ClipSpec::EnKind::Effect, true},
        {"sfx/StartSpin.wav", ClipSpec::EnKind::Effect, false},
        {"sfx/Coin.wav", ClipSpec::EnKind::Effect, false},
        {"sfx/Skid.wav", ClipSpec::EnKind::Effect, true},
    };
    const std::vector<ClipSpec>& clips = Catalogue();
    ASSERT_EQ(clips.size(), std::size(expected));
    for (size_t i = 0; i < clips.size(); ++i)
    {
        EXPECT_EQ(clips[i].path, expected[i].path);
        EXPECT_EQ(clips[i].kind, expected[i].kind) << expected[i].path;
        EXPECT_EQ(clips[i].isLoop, expected[i].isLoop) << expected[i].path;
        EXPECT_TRUE(clips[i].render) << expected[i].path;
    }
}

TEST(Catalogue, EffectsRenderAsMonoPcmAtTheirLevelAndTheLoopsSitUnderTheMusic)
{
    for (const ClipSpec& spec : Catalogue())
    {
        if (spec.kind != ClipSpec::EnKind::Effect)
        {
            continue;
        }
        const PcmClip clip = spec.render();
        EXPECT_EQ(clip.channels, 1) << spec.path;
        EXPECT_EQ(clip.sampleRate, 44100) << spec.path;
        float peak = 0.0f;
        for (const float value : clip.samples)
        {
            peak = std::max(peak, std::fabs(value));
        }
        EXPECT_NEAR(peak, DbToGain(spec.peakDb), 1e-4f) << spec.path;
        if (spec.isLoop)
        {
            double sum = 0.0;
            for (const float value : clip.samples)
            {
                sum += static_cast<double>(value) * value;
            }
            const float rmsDb =
                GainToDb(static_cast<float>(std::sqrt(sum / static_cast<double>(clip.samples.size()))));
            EXPECT_LT(rmsDb, MusicRmsDb - 3.0f) << spec.path;
        }
    }
}

} // namespace
} // namespace fr::synth
