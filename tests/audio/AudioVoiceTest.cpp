/*
 * Plays short tones on a voice whose audio system renders into memory, so playback can be checked
 * without a sound device. Rendering serves as the clock: the fixture's Render turns seconds into
 * frames, moves playback on by that much and returns the samples, whose peak or RMS level is then
 * measured. Calls that drop the result are there just to let time pass. Each test gets its own
 * system and voice, so volume, loop flag and clip never carry over.
 */
#include "engine/audio/AudioVoice.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLevels.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/WavFile.h"

#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <numbers>
#include <stdlib.h>
#include <vector>

namespace fr
{
namespace
{

constexpr int Rate = AudioSystem::LoopbackSampleRate;

int Frames(double seconds)
{
    // Rounding to the nearest frame keeps a product that lands just under a whole number, as
    // decimal fractions of a second can, from losing a frame.
    return static_cast<int>(std::lround(seconds * Rate));
}

// A mono tone of a tenth of a second.
std::shared_ptr<const AudioClip> Beep(double seconds = 0.1)
{
    std::vector<float> samples(static_cast<std::size_t>(Frames(seconds)));
    for (std::size_t i = 0; i < samples.size(); ++i)
    {
        // A sine with amplitude 0.5 has an RMS of about 0.35, seven times HeardLevel.
        samples[i] =
            0.5f * std::sin(2.0f * std::numbers::pi_v<float> * 440.0f * static_cast<float>(i) / Rate);
    }
    return AudioClip::FromSamples("beep", samples, 1, Rate);
}

// A clearly heard tone is far above this; silence is exactly zero.
constexpr float HeardLevel = 0.05f;

class AudioVoiceTest : public ::testing::Test
{
protected:
    std::vector<float> Render(double seconds) { return audio.RenderLoopback(Frames(seconds)); }

    // Must stay declared before the voice: members are built in order, and the voice takes a
    // reference to the system. They are destroyed in reverse, so the voice goes first.
    AudioSystem audio{AudioSystem::EnOutput::Loopback};
    AudioVoice voice{audio};
};

TEST_F(AudioVoiceTest, ClipPlaysOnceThenFallsSilent)
{
    EXPECT_EQ(audio.GetOutput(), AudioSystem::EnOutput::Loopback);
    EXPECT_EQ(AudioLevels::Peak(Render(0.05)), 0.0f);
    voice.SetClip(Beep());
    voice.Play();
    EXPECT_TRUE(voice.IsPlaying());
    // 0.08 s lies inside the 0.1 s clip; the 0.04 s rendered below brings the total to 0.12 s,
    // past its end.
    EXPECT_GT(AudioLevels::Rms(Render(0.08)), HeardLevel);
    EXPECT_TRUE(voice.IsPlaying());
    Render(0.04);
    EXPECT_FALSE(voice.IsPlaying());
    EXPECT_EQ(AudioLevels::Peak(Render(0.1)), 0.0f);
}

TEST_F(AudioVoiceTest, LoopedClipGoesOnUntilStopped)
{
    voice.SetClip(Beep());
    voice.SetIsLoop(true);
    voice.Play();
    // Four and a half passes of the 0.1 s clip, so a voice that still plays here must have looped.
    Render(0.45);
    EXPECT_TRUE(voice.IsPlaying());
    EXPECT_GT(AudioLevels::Rms(Render(0.1)), HeardLevel);
    voice.Stop();
    EXPECT_FALSE(voice.IsPlaying());
    EXPECT_EQ(AudioLevels::Peak(Render(0.1)), 0.0f);
}

TEST_F(AudioVoiceTest, PlayRestartsFromTheBeginning)
{
    voice.SetClip(Beep());
    voice.Play();
    Render(0.07);
    // The second start puts the position back to zero. The renders below then reach 0.06 s, inside
    // the clip, and 0.11 s, past its end.
    voice.Play();
    // Without the restart the clip would end 0.03 s from here.
    Render(0.06);
    EXPECT_TRUE(voice.IsPlaying());
    Render(0.05);
    EXPECT_FALSE(voice.IsPlaying());
}

TEST_F(AudioVoiceTest, MasterVolumeZeroSilencesEverything)
{
    AudioVoice second(audio);
    voice.SetClip(Beep());
    second.SetClip(Beep());
    voice.SetIsLoop(true);
    second.SetIsLoop(true);
    audio.SetMasterVolume(0.0f);
    voice.Play();
    second.Play();
    EXPECT_EQ(AudioLevels::Peak(Render(0.1)), 0.0f);
    EXPECT_TRUE(voice.IsPlaying());
    audio.SetMasterVolume(1.0f);
    // The 0.02 s dropped after a volume change keeps any transition out of the measured part. The
    // exact zero at the end would fail on a single sample still fading.
    Render(0.02);
    EXPECT_GT(AudioLevels::Rms(Render(0.05)), HeardLevel);
    audio.SetMasterVolume(0.0f);
    Render(0.02);
    EXPECT_EQ(AudioLevels::Peak(Render(0.05)), 0.0f);
}

TEST_F(AudioVoiceTest, VolumeScalesTheVoice)
{
    // The renders below add up to 0.24 s, so a clip of one second cannot end during the
    // measurements.
    voice.SetClip(Beep(1.0));
    voice.Play();
    Render(0.02);
    const float full = AudioLevels::Rms(Render(0.1));
    voice.SetVolume(0.25f);
    Render(0.02);
    // Dividing by the level at full volume cancels the gain the mix itself applies, leaving just
    // the effect of SetVolume.
    EXPECT_NEAR(AudioLevels::Rms(Render(0.1)) / full, 0.25f, 0.02f);
    // A volume above the range is clamped to 1, not refused: the old 0.25 does not stay.
    voice.SetVolume(7.0f);
    EXPECT_EQ(voice.GetVolume(), 1.0f);
}

TEST_F(AudioVoiceTest, NewClipStopsTheOneThatPlays)
{
    voice.SetClip(Beep(1.0));
    voice.Play();
    Render(0.02);
    voice.SetClip(Beep(0.05));
    EXPECT_FALSE(voice.IsPlaying());
    voice.Play();
    // Long enough for the new 0.05 s clip to end, while the old one of a second would still be
    // playing.
    Render(0.06);
    EXPECT_FALSE(voice.IsPlaying());
}

TEST_F(AudioVoiceTest, RenderingRepeatsExactly)
{
    const auto clip = Beep();
    auto renderOnce = [&]
    {
        voice.SetClip(clip);
        voice.Play();
        std::vector<float> samples = Render(0.12);
        // Stopping and rendering a little more brings the voice to rest, so both runs start from
        // the same state and can be compared sample for sample.
        voice.Stop();
        Render(0.01);
        return samples;
    };
    const std::vector<float> first = renderOnce();
    EXPECT_EQ(renderOnce(), first);
}

TEST_F(AudioVoiceTest, RenderedWavHasTheToneAndTheSilenceAfterIt)
{
    voice.SetClip(Beep());
    voice.Play();
    const std::vector<float> rendered = Render(0.2);
    // mkdtemp writes the real name over the X characters, so this has to be a writable array and
    // not a pointer to a literal.
    char folder[] = "/tmp/fr-audio-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const auto path = std::filesystem::path(folder) / "rendered.wav";
    ASSERT_TRUE(WavFile::Write(path, rendered, AudioSystem::LoopbackChannels, Rate));
    const auto written = AudioClip::Load(path);
    // Removed before the next assertions, because a failing ASSERT leaves the test at once.
    std::filesystem::remove_all(folder);
    ASSERT_NE(written, nullptr);
    ASSERT_EQ(written->GetFrameCount(), Frames(0.2));
    std::vector<float> samples;
    for (const std::int16_t sample : written->GetSamples())
    {
        samples.push_back(sample / 32767.0f);
    }
    const std::span<const float> all(samples);
    // Samples are interleaved with two per frame, hence the doubled offsets. The tone is measured
    // up to 0.09 s and the silence from 0.11 s, leaving 0.01 s of slack on both sides of the
    // clip's end.
    EXPECT_GT(AudioLevels::Rms(all.subspan(0, 2 * Frames(0.09))), HeardLevel);
    EXPECT_EQ(AudioLevels::Peak(all.subspan(2 * Frames(0.11))), 0.0f);
}

TEST(AudioSystem, OnlyTheLoopbackRendersIntoMemory)
{
    AudioSystem audio(AudioSystem::EnOutput::Silent);
    EXPECT_TRUE(audio.RenderLoopback(100).empty());
}

// A voice that outlives its system, the silent output and the device outputs are tried with decoded
// and streamed clips alike in AudioStreamTest.cpp.

} // namespace
} // namespace fr
