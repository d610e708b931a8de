/*
 * Steps an envelope sample by sample through strike, sustain, release and restrike, and checks its
 * timing and smoothness. Next advances the state and returns the new level, while Value reads the
 * level without advancing, so the number of Next calls is the clock of these tests.
 */
#include "synth/Envelope.h"

#include "synth/Dsp.h"

#include <cmath>
#include <gtest/gtest.h>

namespace fr::synth
{
namespace
{

// Counts the Next calls needed to reach the level, including the one that arrives. A level never
// reached gives the limit, the same result as an arrival on the last permitted call.
int SamplesUntil(Envelope& envelope, float level, bool isRising, int limit)
{
    for (int i = 0; i < limit; ++i)
    {
        const float value = envelope.Next();
        if (isRising ? value >= level : value <= level)
        {
            return i + 1;
        }
    }
    return limit;
}

TEST(Envelope, RisesInItsAttackThenSettlesOnTheSustainAndDiesAfterRelease)
{
    Envelope envelope(Adsr{0.01f, 0.05f, 0.5f, 0.1f});
    EXPECT_TRUE(envelope.IsIdle());
    envelope.NoteOn();
    EXPECT_NEAR(SamplesUntil(envelope, 1.0f, true, 10000), SecondsToSamples(0.01f), 2.0);
    // A quarter of a second is five times the 0.05 s decay, enough to come to rest on the sustain.
    for (int i = 0; i < SampleRate / 4; ++i)
    {
        envelope.Next();
    }
    EXPECT_FLOAT_EQ(envelope.Value(), 0.5f);
    envelope.NoteOff();
    const int releaseSamples = SamplesUntil(envelope, 0.0f, false, SampleRate);
    EXPECT_TRUE(envelope.IsIdle());
    EXPECT_GT(releaseSamples, SecondsToSamples(0.08f));
    EXPECT_LT(releaseSamples, SecondsToSamples(0.2f));
}

TEST(Envelope, RestrikingDuringReleaseClimbsFromTheCurrentLevelWithoutAJump)
{
    Envelope envelope(Adsr{0.02f, 0.1f, 0.8f, 0.3f});
    envelope.NoteOn();
    for (int i = 0; i < SampleRate / 5; ++i)
    {
        envelope.Next();
    }
    envelope.NoteOff();
    for (int i = 0; i < SampleRate / 20; ++i)
    {
        envelope.Next();
    }
    float previous = envelope.Value();
    envelope.NoteOn();
    float largestStep = 0.0f;
    for (int i = 0; i < SampleRate / 10; ++i)
    {
        const float value = envelope.Next();
        largestStep = std::fmax(largestStep, std::fabs(value - previous));
        previous = value;
    }
    // A climb from 0 to 1 in 0.02 s takes 882 samples at 44.1 kHz, so no step may exceed about
    // 1/882. Restarting from zero would show up here as one large drop.
    EXPECT_LE(largestStep, 1.0f / SecondsToSamples(0.02f) + 1e-6f);
}

TEST(Envelope, ZeroSustainEndsOnItsOwnWhileTheKeyIsHeld)
{
    Envelope envelope(Adsr{0.001f, 0.05f, 0.0f, 0.5f});
    envelope.NoteOn();
    SamplesUntil(envelope, 0.0f, false, SampleRate);
    EXPECT_TRUE(envelope.IsIdle());
}

} // namespace
} // namespace fr::synth
