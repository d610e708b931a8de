/*
 * Drives the delay, reverb and chorus one sample at a time and checks the shape of what comes out
 * rather than exact values. Each effect carries state from one Process call to the next, so
 * samples must go in sequence, and both output sides come back through the last two arguments. The
 * delay and reverb get a single unit impulse, so what follows the first sample is their own echo
 * or tail.
 */
#include "synth/Effects.h"

#include <cmath>
#include <gtest/gtest.h>

namespace fr::synth
{
namespace
{

TEST(PingPongDelay, EchoesAlternateSidesAndFadeAway)
{
    PingPongDelay delay(100, 0.5f, 20000.0f);
    std::vector<float> left;
    std::vector<float> right;
    for (int i = 0; i < 400; ++i)
    {
        float l = 0.0f;
        float r = 0.0f;
        delay.Process(i == 0 ? 1.0f : 0.0f, i == 0 ? 1.0f : 0.0f, l, r);
        left.push_back(l);
        right.push_back(r);
    }
    // Sums seven absolute samples centred on the expected echo, so one spread over its neighbours
    // still counts. The centre must stay at least 3 samples inside the signal, as the indexing is
    // unchecked.
    auto energyAround = [](const std::vector<float>& side, int at)
    {
        float sum = 0.0f;
        for (int i = at - 3; i <= at + 3; ++i)
        {
            sum += std::fabs(side[static_cast<size_t>(i)]);
        }
        return sum;
    };
    EXPECT_GT(energyAround(left, 100), 0.5f);
    EXPECT_LT(energyAround(right, 100), 1e-6f);
    EXPECT_GT(energyAround(right, 200), 0.2f);
    EXPECT_LT(energyAround(left, 200), 1e-6f);
    EXPECT_GT(energyAround(left, 300), 0.1f);
    EXPECT_LT(energyAround(left, 300), energyAround(left, 100));
}

TEST(Reverb, TailDecaysAndDiffersBetweenSides)
{
    Reverb reverb(0.7f, 0.5f);
    double early = 0.0;
    double late = 0.0;
    double sideDifference = 0.0;
    for (int i = 0; i < 3 * 44100; ++i)
    {
        float l = 0.0f;
        float r = 0.0f;
        reverb.Process(i == 0 ? 1.0f : 0.0f, i == 0 ? 1.0f : 0.0f, l, r);
        (i < 44100 ? early : late) += static_cast<double>(l) * l;
        sideDifference += std::fabs(l - r);
    }
    EXPECT_GT(early, 0.0);
    // The late part covers two seconds against one for the early part, yet must hold under a tenth
    // of its energy.
    EXPECT_LT(late, early * 0.1);
    EXPECT_GT(sideDifference, 0.01);
}

TEST(Chorus, RepeatsExactlyWithTheLoop)
{
    const int64_t loop = 10000;
    Chorus chorus(0.37f, 0.004f, 0.5f, loop);
    std::vector<float> laps[3];
    for (auto& lap : laps)
    {
        for (int64_t i = 0; i < loop; ++i)
        {
            // At 0.05 cycles a sample, a lap of 10000 samples holds 500 whole cycles, so the input
            // repeats with the loop too.
            const float input = std::sin(static_cast<float>(i) * 0.05f * 2.0f * 3.14159265f);
            float l = 0.0f;
            float r = 0.0f;
            chorus.Process(input, i, l, r);
            // Doubling the right side folds both outputs into one number in which swapped sides
            // would show.
            lap.push_back(l + 2.0f * r);
        }
    }
    ASSERT_EQ(laps[1].size(), laps[2].size());
    // Lap 0 starts without any history and differs from the rest, so the comparison begins with
    // lap 1.
    for (size_t i = 0; i < laps[1].size(); ++i)
    {
        ASSERT_NEAR(laps[1][i], laps[2][i], 1e-5f) << i;
    }
    EXPECT_NE(laps[0], laps[1]);
}

} // namespace
} // namespace fr::synth
