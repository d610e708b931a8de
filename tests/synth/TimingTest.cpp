/*
 * Checks the conversion from musical steps and bars to sample positions, with and without swing.
 */
#include "synth/Timing.h"

#include <gtest/gtest.h>

namespace fr::synth
{
namespace
{

TEST(Timing, StepsBecomeSamplesAtTheTempo)
{
    const Timing timing(120.0);
    EXPECT_DOUBLE_EQ(timing.SamplesPerStep(), 5512.5);
    EXPECT_EQ(timing.StepToSample(4.0), 22050);
    EXPECT_EQ(timing.BarsToSamples(2), 176400);
}

TEST(Timing, SwingDelaysTheOffBeatOnlyAndKeepsTimeMovingForward)
{
    const Timing straight(120.0);
    const Timing swung(120.0, 0.2);
    for (const double step : {0.0, 2.0, 8.0, 62.0})
    {
        EXPECT_EQ(swung.StepToSample(step), straight.StepToSample(step)) << step;
    }
    // A swing of 0.2 moves an odd step later by a fifth of a step, so step 1 lands at 1.2 * 5512.5
    // = 6615.
    EXPECT_EQ(swung.StepToSample(1.0), straight.StepToSample(1.2));
    EXPECT_EQ(swung.StepToSample(5.0), straight.StepToSample(5.2));
    EXPECT_EQ(swung.BarsToSamples(3), straight.BarsToSamples(3));
    // Below zero, so that step 0 at sample 0 passes as an advance.
    int64_t previous = -1;
    for (double step = 0.0; step < 8.0; step += 0.125)
    {
        EXPECT_GT(swung.StepToSample(step), previous) << step;
        previous = swung.StepToSample(step);
    }
}

} // namespace
} // namespace fr::synth
