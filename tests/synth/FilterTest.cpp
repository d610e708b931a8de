/*
 * Measures filters from the outside: a sine goes in, and the level of the same frequency in the
 * output gives the gain. GainAt does this for whichever filter it is handed as a function, and the
 * tests compare gains below, at and above the cutoff. A filter keeps state between samples, so a
 * test that measures the same one again resets it first.
 */
#include "synth/Filter.h"

#include "SignalProbe.h"
#include "synth/Oscillator.h"

#include <functional>
#include <gtest/gtest.h>

namespace fr::synth
{
namespace
{

// Steady-state gain of a filter at one frequency, from the second half of a one-second sine.
double GainAt(float hz, const std::function<float(float)>& filter, float amplitude = 0.5f)
{
    Oscillator sine(Oscillator::EnWave::Sine);
    std::vector<float> out(44100);
    for (float& value : out)
    {
        value = filter(amplitude * sine.Next(hz));
    }
    // The discarded first half lets the filter settle. The remaining half second holds a whole
    // number of cycles for the even frequencies used here, 50 at 100 Hz, so the tone is read
    // without leakage.
    return testing::ToneAmplitude(testing::Slice(out, 22050, 44100), hz) / amplitude;
}

TEST(LadderFilter, PassesBelowTheCutoffAndFallsSteeplyAbove)
{
    LadderFilter ladder;
    ladder.Set(1000.0f, 0.0f);
    // Captured by reference, so the copy of this lambda held by std::function still drives the
    // same ladder and Reset on it takes effect.
    const auto run = [&](float x)
    {
        return ladder.Process(x);
    };
    EXPECT_NEAR(GainAt(100.0f, run), 1.0, 0.1);
    ladder.Reset();
    // Four poles: two octaves up is about 48 dB down.
    EXPECT_LT(GainAt(4000.0f, run), 0.02);
}

TEST(LadderFilter, ResonanceRaisesAPeakAtTheCutoff)
{
    // Quiet input keeps the ladder's drive out of the way.
    double previous = 0.0;
    for (const float resonance : {0.0f, 0.5f, 0.9f})
    {
        LadderFilter ladder;
        ladder.Set(800.0f, resonance);
        const double gain = GainAt(
            800.0f, [&](float x) { return ladder.Process(x); }, 0.02f);
        EXPECT_GT(gain, previous) << resonance;
        previous = gain;
    }
    EXPECT_GT(previous, 1.0);
}

TEST(LadderFilter, StaysBoundedWhenDrivenHardAtFullResonance)
{
    LadderFilter ladder;
    Oscillator saw(Oscillator::EnWave::Saw);
    float largest = 0.0f;
    for (int i = 0; i < 44100; ++i)
    {
        // Sweeps the cutoff from 200 to almost 8200 Hz and snaps it back every 4410 samples, ten
        // times in all, so the bound has to hold through abrupt changes as well as loud input.
        ladder.Set(200.0f + 8000.0f * static_cast<float>(i % 4410) / 4410.0f, 1.0f);
        largest = std::fmax(largest, std::fabs(ladder.Process(4.0f * saw.Next(110.0f))));
    }
    EXPECT_LT(largest, 4.0f);
}

TEST(StateVariableFilter, LowAndHighPassSplitTheSpectrumAtTheCutoff)
{
    StateVariableFilter filter;
    filter.Set(1000.0f, 0.707f);
    const auto low = [&](float x)
    {
        return filter.Process(x).lowPass;
    };
    const auto high = [&](float x)
    {
        return filter.Process(x).highPass;
    };
    EXPECT_NEAR(GainAt(100.0f, low), 1.0, 0.05);
    filter.Reset();
    EXPECT_LT(GainAt(100.0f, high), 0.02);
    filter.Reset();
    EXPECT_NEAR(GainAt(10000.0f, high), 1.0, 0.05);
    filter.Reset();
    // A gain of 0.707 is about 3 dB down, the level expected at the cutoff when the second
    // argument of Set is 0.707.
    EXPECT_NEAR(GainAt(1000.0f, low), 0.707, 0.05);
}

} // namespace
} // namespace fr::synth
