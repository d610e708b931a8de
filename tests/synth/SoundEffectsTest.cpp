/*
 * Renders each game sound whole and checks the traits that make it usable: loops that join without
 * a click, one-shots that begin and end quietly, and the expected pitch or loudness over time. The
 * sounds come back as plain sample vectors, from which the tests cut windows by time and measure
 * them with the signal probes.
 */
#include "synth/SoundEffects.h"

#include "SignalProbe.h"
#include "synth/ClipAnalysis.h"
#include "synth/Dsp.h"

#include <cmath>
#include <gtest/gtest.h>

namespace fr::synth
{
namespace
{

// Drops the fraction, so a time maps to the sample at or just before it.
size_t At(double seconds)
{
    return static_cast<size_t>(seconds * SampleRate);
}

TEST(SoundEffects, LoopsJoinEndToStartLikeAnyOtherStep)
{
    for (const auto& make : {&EngineLoop, &SkidLoop})
    {
        const std::vector<float> loop = make();
        const ClipMeasure measure = MeasureClip(PcmClip{SampleRate, 1, loop});
        // Stricter than the check below: the jump from end to start is held to a typical step of
        // the loop, not its largest.
        EXPECT_LE(measure.seamJump, measure.typicalStep);
        // Played twice in a row, the join is no rougher than the loop itself.
        std::vector<float> twice = loop;
        twice.insert(twice.end(), loop.begin(), loop.end());
        // LargestStep does not look from the last sample back to the first, so the join is only
        // measured once a second copy follows.
        EXPECT_LE(testing::LargestStep(twice), testing::LargestStep(loop));
    }
}

TEST(SoundEffects, OneShotsStartAndEndInSilence)
{
    for (const auto& make : {&ButtonClick, &StartSpin, &CoinChime})
    {
        const std::vector<float> sound = make();
        ASSERT_FALSE(sound.empty());
        // The start may already be rising, hence the looser limit, while the end must be close to
        // zero or the cut would click.
        EXPECT_LT(std::fabs(sound.front()), 0.05f);
        EXPECT_LT(std::fabs(sound.back()), 1e-3f);
    }
}

TEST(SoundEffects, ButtonClickIsShortAndCrisp)
{
    const std::vector<float> click = ButtonClick();
    EXPECT_LT(click.size(), At(0.1));
    // Nearly all of its energy is in the first 30 ms.
    EXPECT_GT(testing::Rms(testing::Slice(click, 0, At(0.03))),
              5.0 * testing::Rms(testing::Slice(click, At(0.03), click.size())));
}

TEST(SoundEffects, CoinChimesLowerToneFirstThenTheUpperOne)
{
    const std::vector<float> coin = CoinChime();
    // The windows leave out 0.07 to 0.1 s, where the tones change over, and each tone must be
    // three times as strong as the other in its own window.
    const std::vector<float> first = testing::Slice(coin, 0, At(0.07));
    const std::vector<float> second = testing::Slice(coin, At(0.1), At(0.3));
    const double low = MidiToHz(83.0f);
    const double high = MidiToHz(88.0f);
    EXPECT_GT(testing::ToneAmplitude(first, low), 3.0 * testing::ToneAmplitude(first, high));
    EXPECT_GT(testing::ToneAmplitude(second, high), 3.0 * testing::ToneAmplitude(second, low));
}

TEST(SoundEffects, StartSpinRisesInPitch)
{
    const std::vector<float> spin = StartSpin();
    // Both windows last 0.2 s, so their crossing counts compare directly as pitches.
    const double early = testing::RisingZeroCrossings(testing::Slice(spin, At(0.05), At(0.25)));
    const double late = testing::RisingZeroCrossings(testing::Slice(spin, At(0.7), At(0.9)));
    EXPECT_GT(late, 2.0 * early);
}

TEST(SoundEffects, EngineHumsLowAndSteady)
{
    const std::vector<float> engine = EngineLoop();
    const double fundamental = testing::ToneAmplitude(engine, 118.0);
    EXPECT_GT(fundamental, 5.0 * testing::ToneAmplitude(engine, 3000.0));
    // Every tenth of a second is about as loud as the next: a running motor, not a melody.
    for (size_t start = 0; start + At(0.1) <= engine.size(); start += At(0.1))
    {
        EXPECT_NEAR(testing::Rms(testing::Slice(engine, start, start + At(0.1))), testing::Rms(engine),
                    0.25 * testing::Rms(engine));
    }
}

} // namespace
} // namespace fr::synth
