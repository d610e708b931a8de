/*
 * Checks the clip measurements against signals whose answers can be worked out by hand. Sine and
 * Noise build one-channel clips at 44100 Hz, MeasureClip turns them into a ClipMeasure, and the
 * tests look at its fields directly or pass two profiles to the comparison functions.
 */
#include "synth/ClipAnalysis.h"

#include "synth/Random.h"

#include <cmath>
#include <gtest/gtest.h>

namespace fr::synth
{
namespace
{

PcmClip Sine(double hz, double amplitude, size_t frames)
{
    PcmClip clip{44100, 1, {}};
    for (size_t i = 0; i < frames; ++i)
    {
        clip.samples.push_back(
            static_cast<float>(amplitude * std::sin(2.0 * 3.14159265358979 * hz * i / 44100.0)));
    }
    return clip;
}

PcmClip Noise(float amplitude, size_t frames)
{
    // The fixed seed gives each call the same sequence, so two noises of equal length differ only
    // by their amplitude factor.
    Random random(3);
    PcmClip clip{44100, 1, {}};
    for (size_t i = 0; i < frames; ++i)
    {
        clip.samples.push_back(amplitude * random.NextBipolar());
    }
    return clip;
}

TEST(ClipAnalysis, MeasuresLengthPeakAndLoudness)
{
    // 88200 frames at 44100 Hz last 2 s. A peak of 0.5 is -6.02 dB, and a sine's RMS is its peak
    // divided by the square root of 2, here 0.354 or -9.03 dB.
    const ClipMeasure measure = MeasureClip(Sine(441.0, 0.5, 88200));
    EXPECT_DOUBLE_EQ(measure.seconds, 2.0);
    EXPECT_NEAR(measure.peakDb, -6.02f, 0.01f);
    EXPECT_NEAR(measure.rmsDb, -9.03f, 0.01f);
}

TEST(ClipAnalysis, SeamOfWholeCyclesIsAnOrdinaryStepAndACutCycleIsNot)
{
    // 441 Hz fits 100 samples a cycle; 450 Hz in the same length stops part-way through one.
    const ClipMeasure whole = MeasureClip(Sine(441.0, 0.5, 44100));
    EXPECT_LE(whole.seamJump, whole.typicalStep);
    // Taking off 37 frames is what cuts the cycle, as 44100 frames would hold exactly 450. The
    // last sample is then about -0.32 and the first is 0, while neighbouring samples differ by
    // 0.032 at most.
    const ClipMeasure cut = MeasureClip(Sine(450.0, 0.5, 44100 - 37));
    EXPECT_GT(cut.seamJump, cut.typicalStep);
}

TEST(ClipAnalysis, SpectralDistanceIgnoresLevelButSeesTone)
{
    const ClipMeasure loudNoise = MeasureClip(Noise(0.5f, 44100));
    const ClipMeasure quietNoise = MeasureClip(Noise(0.05f, 44100));
    const ClipMeasure tone = MeasureClip(Sine(200.0, 0.5, 44100));
    // The two noises are 20 dB apart in level, yet their profiles have to match almost exactly.
    EXPECT_LT(SpectralDistanceDb(loudNoise.bandProfileDb, quietNoise.bandProfileDb), 0.01f);
    EXPECT_GT(SpectralDistanceDb(loudNoise.bandProfileDb, tone.bandProfileDb), 10.0f);
    EXPECT_FLOAT_EQ(SpectralDistanceDb(tone.bandProfileDb, tone.bandProfileDb), 0.0f);
}

TEST(ClipAnalysis, PitchClassesFollowTheNotesNotTheOctave)
{
    auto chord = [](std::initializer_list<double> hz)
    {
        // Each tone has amplitude 0.2, so three together stay within 0.6.
        PcmClip clip{44100, 1, std::vector<float>(44100, 0.0f)};
        for (const double f : hz)
        {
            const PcmClip tone = Sine(f, 0.2, 44100);
            for (size_t i = 0; i < clip.samples.size(); ++i)
            {
                clip.samples[i] += tone.samples[i];
            }
        }
        return MeasureClip(clip).pitchClasses;
    };
    const std::vector<float> aMinor = chord({220.0, 261.63, 329.63});
    const std::vector<float> aMinorHigher = chord({440.0, 523.25, 659.26});
    // Shares no note with A minor: B flat, D flat and F against A, C and E.
    const std::vector<float> farAway = chord({233.08, 277.18, 349.23}); // B flat minor
    EXPECT_GT(PitchClassSimilarity(aMinor, aMinorHigher), 0.95f);
    EXPECT_LT(PitchClassSimilarity(aMinor, farAway), 0.2f);
}

TEST(ClipAnalysis, TooShortClipsGiveAnEmptyMeasureInsteadOfFailing)
{
    // Two samples in two channels make a single frame.
    const ClipMeasure measure = MeasureClip(PcmClip{44100, 2, {0.1f, 0.2f}});
    EXPECT_DOUBLE_EQ(measure.seconds, 0.0);
    EXPECT_TRUE(measure.bandProfileDb.empty());
}

} // namespace
} // namespace fr::synth
