/*
 * Renders one-bar songs into stereo loops and checks that whatever sounds past the end is folded
 * back to the start, so the loop repeats without a click. Small helpers build the song and its
 * instruments, RenderSong turns them into samples, and the probes measure chosen stretches of the
 * result. The mastering tests skip the song and work on buffers made by hand. At 120 bpm a
 * sixteenth step is 5512.5 samples and the bar 88200, which the sample positions below rely on.
 */
#include "SignalProbe.h"
#include "synth/Dsp.h"
#include "synth/FmSynth.h"
#include "synth/Mastering.h"
#include "synth/Song.h"
#include "synth/SubtractiveSynth.h"

#include <gtest/gtest.h>
#include <memory>

namespace fr::synth
{
namespace
{

// One bar at 120 bpm is two seconds.
Song OneBar(std::vector<Part> parts)
{
    Song song;
    song.timing = Timing(120.0);
    song.bars = 1;
    song.parts = std::move(parts);
    return song;
}

// With no sustain the tone fades while held, and the release alone sets how long it sounds after
// the note ends. A long one rings past the loop's end, a short one leaves only effect tails there.
std::shared_ptr<const Instrument> Bell(float release)
{
    FmPatch patch;
    patch.ampEnv = {0.002f, 3.0f, 0.0f, release};
    return std::make_shared<FmSynth>(patch);
}

// Full sustain holds the tone level for the whole note, so changes in loudness come from the mixer
// and not the instrument.
std::shared_ptr<const Instrument> Organ()
{
    SubtractivePatch patch;
    patch.wave1 = Oscillator::EnWave::Sine;
    patch.cutoffHz = 10000.0f;
    patch.ampEnv = {0.01f, 0.1f, 1.0f, 0.05f};
    return std::make_shared<SubtractiveSynth>(patch);
}

TEST(Mixer, ANoteRingingPastTheEndCarriesOnAtTheStart)
{
    // Starting on step 15 with length 1, the note is held right up to the loop's end, so its
    // entire one-second release lies beyond it.
    const Song song = OneBar({{Bell(1.0f), {{15.0, 1.0, 69.0f}}}});
    const StereoBuffer loop = RenderSong(song);
    ASSERT_EQ(loop.Size(), 88200u);
    // The bell strikes on the last sixteenth; its ring is heard through the first half second.
    EXPECT_GT(testing::Rms(testing::Slice(loop.left, 0, 4410)), 0.05);
    // Played as a loop, the last sample is followed by the first, so that jump may be no larger
    // than the largest step inside.
    EXPECT_LE(std::fabs(loop.left.front() - loop.left.back()), testing::LargestStep(loop.left));
}

TEST(Mixer, EffectTailsWrapIntoTheStartOfTheLoop)
{
    // The note ends on step 15, near sample 82687, and its 0.05 s release adds 2205 more. The dry
    // sound is thus over by about 84893, before the loop ends at 88200.
    Song song = OneBar({{Bell(0.05f), {{14.0, 1.0, 69.0f}}, 0.0f, 0.0f, 1.0f, 1.0f}});
    song.reverbReturn = 1.0f;
    song.delayReturn = 1.0f;
    const StereoBuffer loop = RenderSong(song);
    // Nothing plays in the first second, yet the reverb and echoes of the last beat are there.
    EXPECT_GT(testing::Rms(testing::Slice(loop.right, 0, 22050)), 1e-3);
    EXPECT_LE(std::fabs(loop.right.front() - loop.right.back()), testing::LargestStep(loop.right));
}

TEST(Mixer, RenderingIsDeterministic)
{
    const Song song =
        OneBar({{Organ(), {{0.0, 4.0, 60.0f}, {4.0, 8.0, 64.0f}}, 0.0f, 0.3f, 0.5f, 0.5f, 0.3f, 0.5f}});
    const StereoBuffer first = RenderSong(song);
    const StereoBuffer second = RenderSong(song);
    // Compares the floats exactly, so state left in a shared instrument or noise with a changing
    // seed would fail here.
    EXPECT_EQ(first.left, second.left);
    EXPECT_EQ(first.right, second.right);
}

TEST(Mixer, PanningHardLeftSilencesTheRight)
{
    const StereoBuffer loop = RenderSong(OneBar({{Organ(), {{0.0, 8.0, 60.0f}}, 0.0f, -1.0f}}));
    EXPECT_GT(testing::Rms(loop.left), 0.1);
    EXPECT_LT(testing::Rms(loop.right), 1e-6);
}

TEST(Mixer, DuckedPartsDipOnEveryBeatAndComeBack)
{
    Song song = OneBar({{Organ(), {{0.0, 16.0, 60.0f}}, 0.0f, 0.0f, 0.0f, 0.0f, 0.8f}});
    song.duckRecovery = 0.5f;
    const StereoBuffer loop = RenderSong(song);
    // Beats fall every 22050 samples; compare just after the second beat with just before the third.
    const double dipped = testing::Rms(testing::Slice(loop.left, 22050 + 441, 22050 + 1764));
    const double recovered = testing::Rms(testing::Slice(loop.left, 44100 - 2205, 44100 - 441));
    EXPECT_LT(dipped, recovered * 0.5);
    // A gain that dropped within a single sample would leave a step larger than this in the smooth
    // sine.
    EXPECT_LT(testing::LargestStep(loop.left), 0.05f);
}

TEST(Mastering, ReachesTheTargetLoudnessUnderTheCeilingAndKeepsTheSeam)
{
    StereoBuffer loop(44100);
    for (size_t i = 0; i < loop.Size(); ++i)
    {
        const float tone = 0.1f * std::sin(2.0f * 3.14159265f * 100.0f * static_cast<float>(i) / 44100.0f);
        // Loud bursts sit across the loop's seam, where a one-pass limiter would cut the sound.
        const bool isBurst = i < 300 || i > loop.Size() - 300;
        loop.left[i] = tone * (isBurst ? 9.0f : 1.0f);
        loop.right[i] = loop.left[i] * 0.5f;
    }
    // The bursts peak near 0.9, about -0.9 dB, already over the -1 dB ceiling. Gain alone
    // therefore cannot reach the target, and the returned reduction must show the limiter at work.
    const float reduction = MasterLoop(loop, -14.0f, -1.0f);
    EXPECT_NEAR(RmsDb(loop), -14.0f, 0.1f);
    EXPECT_LE(PeakDb(loop), -1.0f + 0.01f);
    EXPECT_GT(reduction, 1.0f);
    EXPECT_LE(std::fabs(loop.left.front() - loop.left.back()), testing::LargestStep(loop.left));
}

TEST(Mastering, NormalizePeakSetsTheLoudestSampleAndLeavesSilenceAlone)
{
    std::vector<float> samples = {0.0f, 0.25f, -0.5f, 0.1f};
    NormalizePeak(samples, -6.0f);
    // The peak is found by magnitude, here 0.5 at a negative sample. The gain is about 0.501 /
    // 0.5, and the sign survives.
    EXPECT_NEAR(samples[2], -DbToGain(-6.0f), 1e-6f);
    EXPECT_NEAR(samples[1], DbToGain(-6.0f) / 2.0f, 1e-6f);
    std::vector<float> silence(16, 0.0f);
    // A peak of zero has no gain that could reach the target, so the samples must stay exactly
    // zero.
    NormalizePeak(silence, -6.0f);
    EXPECT_EQ(silence, std::vector<float>(16, 0.0f));
}

} // namespace
} // namespace fr::synth
