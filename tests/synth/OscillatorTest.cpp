/*
 * Generates runs of samples from each waveform and checks pitch, range, aliasing, noise and pulse
 * width by measuring the signal. Most runs last 44100 samples, one second, so counts per run read
 * directly as counts per second. An oscillator advances with each Next call, so tests that compare
 * settings construct a new one for each case.
 */
#include "synth/Oscillator.h"

#include "SignalProbe.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace fr::synth
{
namespace
{

// Takes the oscillator by reference, so its state moves on and a second call would continue the
// signal rather than repeat it.
std::vector<float> Generate(Oscillator& oscillator, float hz, size_t samples)
{
    std::vector<float> out(samples);
    for (float& value : out)
    {
        value = oscillator.Next(hz);
    }
    return out;
}

TEST(Oscillator, EveryPitchedWaveRunsAtItsFrequencyWithinRange)
{
    using EnWave = Oscillator::EnWave;
    for (const EnWave wave : {EnWave::Sine, EnWave::Saw, EnWave::Square, EnWave::Triangle})
    {
        for (const float hz : {55.0f, 440.0f, 3520.0f})
        {
            Oscillator oscillator(wave);
            // A quarter cycle in, the sine starts at its peak and not on the zero crossing that is
            // being counted.
            oscillator.SetPhase(0.25);
            const std::vector<float> second = Generate(oscillator, hz, 44100);
            EXPECT_NEAR(testing::RisingZeroCrossings(second), hz, 2.0)
                << static_cast<int>(wave) << " at " << hz;
            const auto [low, high] = std::minmax_element(second.begin(), second.end());
            // The bounds leave a fifth of the unit range for overshoot.
            EXPECT_GE(*low, -1.2f);
            EXPECT_LE(*high, 1.2f);
        }
    }
}

TEST(Oscillator, EdgeCorrectionKeepsHighNotesFreeOfFoldedTones)
{
    // A 3 kHz tone's 14th and 15th harmonics lie above half the sample rate; without correction they
    // fold back to 2.1 kHz and 900 Hz at a fourteenth of the fundamental, clearly out of tune.
    for (const Oscillator::EnWave wave : {Oscillator::EnWave::Saw, Oscillator::EnWave::Square})
    {
        Oscillator oscillator(wave);
        // A square of width 0.5 has no even harmonics, so the 14th would be missing whatever the
        // correction did. At 0.3 both the 14th and 15th are present.
        oscillator.SetPulseWidth(0.3f);
        const std::vector<float> signal = Generate(oscillator, 3000.0f, 44100);
        const double fundamental = testing::ToneAmplitude(signal, 3000.0);
        EXPECT_GT(fundamental, 0.5);
        for (const double folded : {900.0, 2100.0})
        {
            // Uncorrected, the folded tones would stand near 7% of the fundamental, so a limit of
            // 1% tells the two cases apart.
            EXPECT_LT(testing::ToneAmplitude(signal, folded), fundamental * 0.01) << folded;
        }
    }
}

TEST(Oscillator, NoiseRepeatsForItsSeedAndDiffersAcrossSeeds)
{
    Oscillator first(Oscillator::EnWave::Noise, 7);
    Oscillator again(Oscillator::EnWave::Noise, 7);
    Oscillator other(Oscillator::EnWave::Noise, 8);
    const std::vector<float> a = Generate(first, 0.0f, 4096);
    EXPECT_EQ(a, Generate(again, 0.0f, 4096));
    EXPECT_NE(a, Generate(other, 0.0f, 4096));
    // Values spread evenly between -1 and 1 have an RMS of 1/sqrt(3), about 0.577.
    EXPECT_NEAR(testing::Rms(a), 1.0 / std::sqrt(3.0), 0.02);
}

TEST(Oscillator, PulseWidthSetsTheTimeSpentHigh)
{
    for (const float width : {0.125f, 0.25f, 0.5f})
    {
        Oscillator square(Oscillator::EnWave::Square);
        square.SetPulseWidth(width);
        const std::vector<float> signal = Generate(square, 100.0f, 44100);
        const auto high = std::count_if(signal.begin(), signal.end(), [](float x) { return x > 0.0f; });
        // At 100 Hz a cycle is 441 samples, so a width of 0.125 is high for about 55 of them. The
        // tolerance is roughly four samples a cycle.
        EXPECT_NEAR(static_cast<double>(high) / 44100.0, width, 0.01);
    }
}

} // namespace
} // namespace fr::synth
