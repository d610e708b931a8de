/*
 * Drives audio source components through an engine whose sound system renders into memory, so
 * tests can measure what would be heard. Time in the mix passes only when a test renders a block,
 * and engine frames run separately, so the order of playing, rendering and framing decides each
 * result. Tests compare both the reported playing state and the loudness of the next block.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLevels.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"

#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <vector>

namespace fr
{
namespace
{

constexpr int Rate = AudioSystem::LoopbackSampleRate;
// Well below the tone's own loudness of about 0.35 and well above silence, so small differences in
// mixing do not matter.
constexpr float HeardLevel = 0.05f;

std::shared_ptr<const AudioClip> Tone(double seconds)
{
    std::vector<float> samples(static_cast<std::size_t>(seconds * Rate));
    for (std::size_t i = 0; i < samples.size(); ++i)
    {
        samples[i] =
            0.5f * std::sin(2.0f * std::numbers::pi_v<float> * 330.0f * static_cast<float>(i) / Rate);
    }
    return AudioClip::FromSamples("tone", samples, 1, Rate);
}

class AudioSourceTest : public ::testing::Test
{
protected:
    // Renders the next 50 ms and returns its loudness. Each call moves the mix forward, so it is
    // also used just to let time pass.
    float RenderedLevel() { return AudioLevels::Rms(audio.RenderLoopback(Rate / 20)); }

    // Members are built in this order, and the two references below are taken from the engine, so
    // it must stay first.
    Engine engine;
    AudioSystem& audio = engine.AddModule<AudioSystem>(AudioSystem::EnOutput::Loopback);
    SceneManager& scenes = engine.GetScenes();
};

TEST_F(AudioSourceTest, PlaysLoopsAndStops)
{
    auto& source = scenes.CreateObject("Speaker").AddComponent<AudioSource>();
    EXPECT_FALSE(source.IsPlaying());
    source.SetClip(Tone(0.1));
    source.SetIsLoop(true);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    // Six blocks are 0.3 s, three passes of the 0.1 s clip, so sound in the later ones proves the
    // looping.
    for (int i = 0; i < 6; ++i)
    {
        EXPECT_GT(RenderedLevel(), HeardLevel) << "block " << i;
    }
    source.SetIsLoop(false);
    // With looping off, at most one pass of 0.1 s remains, which these two blocks use up.
    RenderedLevel();
    RenderedLevel();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(RenderedLevel(), 0.0f);

    source.Play();
    EXPECT_GT(RenderedLevel(), HeardLevel);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(RenderedLevel(), 0.0f);
}

// A course's coins each keep their sound player after they are collected, and a long course
// has hundreds: every pickup must still be heard. The library has 256 sources in all.
TEST_F(AudioSourceTest, HundredsOfSourcesPlayedInTurnAreAllHeard)
{
    constexpr int Coins = 600;
    constexpr int PerFrame = 6;
    const auto pickup = Tone(0.05);
    std::vector<AudioSource*> coins;
    for (int i = 0; i < Coins; ++i)
    {
        auto& coin = scenes.CreateObject("Coin").AddComponent<AudioSource>();
        coin.SetClip(pickup);
        coins.push_back(&coin);
    }
    LogCapture log;
    // Each round plays six new coins. If finished ones kept their library sources, 42 rounds would
    // take 252 of the 256 and the 43rd would run out.
    for (int first = 0; first < Coins; first += PerFrame)
    {
        for (int i = first; i < first + PerFrame; ++i)
        {
            coins[static_cast<std::size_t>(i)]->Play();
            EXPECT_TRUE(coins[static_cast<std::size_t>(i)]->IsPlaying()) << "coin " << i;
        }
        EXPECT_GT(RenderedLevel(), HeardLevel) << "coins from " << first;
        // The pickups have played out; the frame's end hands their sources back.
        RenderedLevel();
        engine.Frame(1.0f / 60.0f);
        EXPECT_FALSE(coins[static_cast<std::size_t>(first)]->IsPlaying());
    }
    // Running out of sources must not show up as a logged problem either.
    EXPECT_TRUE(log.Lines().empty()) << ::testing::PrintToString(log.Texts());
}

TEST_F(AudioSourceTest, PlayOnEnableStartsWithTheObjectAndDisablingStops)
{
    SceneObject& object = scenes.CreateObject("Engine sound");
    auto& source = object.AddComponent<AudioSource>();
    EXPECT_FALSE(source.IsPlaying());

    auto& autoSource = object.AddComponent<AudioSource>();
    autoSource.SetClip(Tone(1.0));
    autoSource.SetIsPlayOnEnable(true);
    // Switching off and on again makes the enabling happen with the clip and the flag already set.
    autoSource.SetIsEnabled(false);
    autoSource.SetIsEnabled(true);
    EXPECT_TRUE(autoSource.IsPlaying());
    EXPECT_GT(RenderedLevel(), HeardLevel);

    // Deactivating the whole object must act on the source as disabling the component does, and
    // reactivating starts it again.
    object.SetActive(false);
    EXPECT_FALSE(autoSource.IsPlaying());
    EXPECT_EQ(RenderedLevel(), 0.0f);
    object.SetActive(true);
    EXPECT_TRUE(autoSource.IsPlaying());
    autoSource.SetIsEnabled(false);
    EXPECT_FALSE(autoSource.IsPlaying());
}

TEST_F(AudioSourceTest, InactiveSourceDoesNotPlay)
{
    SceneObject& object = scenes.CreateObject("Hidden");
    auto& source = object.AddComponent<AudioSource>();
    source.SetClip(Tone(0.5));
    object.SetActive(false);
    LogCapture capture;
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(capture.Contains("The audio source on Hidden is not active and cannot play"));
}

TEST_F(AudioSourceTest, CopiesTakeTheSettingsNotThePlaying)
{
    SceneObject& original = scenes.CreateObject("Coin");
    auto& source = original.AddComponent<AudioSource>();
    source.SetClip(Tone(1.0));
    source.SetIsLoop(true);
    source.SetVolume(0.3f);
    source.Play();
    // The original is playing when it is copied, so a copy that took over the playing state would
    // be caught below.
    auto* copy = scenes.Instantiate(original).GetComponent<AudioSource>();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetClip(), source.GetClip());
    EXPECT_TRUE(copy->IsLoop());
    EXPECT_FLOAT_EQ(copy->GetVolume(), 0.3f);
    EXPECT_FALSE(copy->IsPlaying());
    copy->Play();
    // Stopping the original must leave the copy playing, which shows that they do not share a
    // voice.
    source.Stop();
    EXPECT_TRUE(copy->IsPlaying());
}

TEST_F(AudioSourceTest, DestroyedSourceFallsSilent)
{
    SceneObject& object = scenes.CreateObject("Once");
    auto& source = object.AddComponent<AudioSource>();
    source.SetClip(Tone(1.0));
    source.Play();
    scenes.Destroy(object);
    // Silence is required only once a frame has run after Destroy; a frame of zero length is
    // enough.
    engine.Frame(0.0f);
    EXPECT_EQ(RenderedLevel(), 0.0f);
}

// This engine has no audio system added, so Play must do nothing and leave the source reporting
// that it is not playing.
TEST(AudioSourceWithoutSystem, StaysSilent)
{
    Engine engine;
    auto& source = engine.GetScenes().CreateObject("Speaker").AddComponent<AudioSource>();
    source.SetClip(Tone(0.1));
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
}

} // namespace
} // namespace fr
