/*
 * Pins down the list of clips that Catalogue() returns and checks how the effects come out when
 * rendered. The first test compares the list with a fixed table, and the second calls render on
 * the effects and measures their samples. Music entries are checked as listed but are not rendered
 * here.
 */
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
        ClipRecipe::EnKind kind;
        bool isLoop;
    };
    // Matched by position, so order counts as well as content: a clip added, removed or moved in
    // the catalogue needs the same change here.
    const Expected expected[] = {
        {"bgm/Menu.ogg", ClipRecipe::EnKind::Music, true},
        {"bgm/TokyoNight.ogg", ClipRecipe::EnKind::Music, true},
        {"bgm/Envy_KVR.ogg", ClipRecipe::EnKind::Music, true},
        {"bgm/Flower303_KVR.ogg", ClipRecipe::EnKind::Music, true},
        {"bgm/Owe_world_KVR.ogg", ClipRecipe::EnKind::Music, true},
        {"bgm/RAINBOW_KVR.ogg", ClipRecipe::EnKind::Music, true},
        {"sfx/Button.wav", ClipRecipe::EnKind::Effect, false},
        {"sfx/Engine.wav", ClipRecipe::EnKind::Effect, true},
        {"sfx/StartSpin.wav", ClipRecipe::EnKind::Effect, false},
        {"sfx/Coin.wav", ClipRecipe::EnKind::Effect, false},
        {"sfx/Skid.wav", ClipRecipe::EnKind::Effect, true},
    };
    const std::vector<ClipRecipe>& clips = Catalogue();
    // Stops the test on a mismatch, because the loop uses one index for both lists.
    ASSERT_EQ(clips.size(), std::size(expected));
    for (size_t i = 0; i < clips.size(); ++i)
    {
        EXPECT_EQ(clips[i].path, expected[i].path);
        EXPECT_EQ(clips[i].kind, expected[i].kind) << expected[i].path;
        EXPECT_EQ(clips[i].isLoop, expected[i].isLoop) << expected[i].path;
        // Asks only whether a render function is set; it is not called here.
        EXPECT_TRUE(clips[i].render) << expected[i].path;
    }
}

TEST(Catalogue, EffectsRenderAsMonoPcmAtTheirLevelAndTheLoopsSitUnderTheMusic)
{
    for (const ClipRecipe& recipe : Catalogue())
    {
        if (recipe.kind != ClipRecipe::EnKind::Effect)
        {
            continue;
        }
        const PcmClip clip = recipe.render();
        EXPECT_EQ(clip.channels, 1) << recipe.path;
        EXPECT_EQ(clip.sampleRate, 44100) << recipe.path;
        float peak = 0.0f;
        for (const float value : clip.samples)
        {
            peak = std::max(peak, std::fabs(value));
        }
        // The tolerance is about three steps of a 16-bit sample, at 1/32767 each.
        EXPECT_NEAR(peak, DbToGain(recipe.peakDb), 1e-4f) << recipe.path;
        if (recipe.isLoop)
        {
            // Root mean square: samples 0.5 and -0.5 sum to 0.5 when squared, average 0.25 and
            // give 0.5. A loop has to come out more than 3 dB below MusicRmsDb.
            double sum = 0.0;
            for (const float value : clip.samples)
            {
                sum += static_cast<double>(value) * value;
            }
            const float rmsDb =
                GainToDb(static_cast<float>(std::sqrt(sum / static_cast<double>(clip.samples.size()))));
            EXPECT_LT(rmsDb, MusicRmsDb - 3.0f) << recipe.path;
        }
    }
}

} // namespace
} // namespace fr::synth
