/*
 * Checks which share of a display's pixels RenderScale draws, feeding it made-up frame times
 * instead of a window or a clock. Apart from the reading of texts, the tests go through Play,
 * which makes the display known and then sends runs of equal frames, so the result depends on how
 * long the runs are and in which order they come. An automatic share is the pixels wanted per
 * point (2, then 1.5, then 1) over those the display has, at most 1.
 */
#include "engine/render/RenderScale.h"

#include <gtest/gtest.h>
#include <vector>

namespace fr
{
namespace
{

const Vec2 Phone{1170.0f, 2532.0f};

// count frames of milliseconds each, in order.
struct Frames
{
    int count;
    float milliseconds;
};

// Returns the share after the last frame. The scale is taken by reference and gathers its history
// over the calls, so a test can play on with the same one.
float Play(RenderScale& scale, Vec2 display, float pixelsPerPoint, const std::vector<Frames>& frames)
{
    // A frame of no time gives the share for this display before any pace is known; with an empty
    // list that is the result.
    float share = scale.Update(display, pixelsPerPoint, 0.0f);
    for (const Frames& run : frames)
    {
        for (int i = 0; i < run.count; ++i)
        {
            share = scale.Update(display, pixelsPerPoint, run.milliseconds);
        }
    }
    return share;
}

TEST(RenderScale, ReadsAutoOrAShareFromAQuarterToOne)
{
    struct Case
    {
        const char* text;
        bool isRead;
        bool isAutomatic;
        float share;
    };
    // Both ends of the range are read, 0.25 and 1. A number with something after it, another case
    // of auto and the non-finite numbers are refused.
    const Case cases[] = {
        {"auto", true, true, 1.0f},   {"1", true, false, 1.0f},     {"0.5", true, false, 0.5f},
        {"0.25", true, false, 0.25f}, {"0.2", false, false, 0.0f},  {"1.01", false, false, 0.0f},
        {"0", false, false, 0.0f},    {"-0.5", false, false, 0.0f}, {"nan", false, false, 0.0f},
        {"inf", false, false, 0.0f},  {"0.5x", false, false, 0.0f}, {"", false, false, 0.0f},
        {"Auto", false, false, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        const Result<RenderScale> read = RenderScale::Parse(c.text);
        // An assertion, as the lines below use the value or the error, and only one of them is
        // there to use.
        ASSERT_EQ(static_cast<bool>(read), c.isRead);
        if (!c.isRead)
        {
            EXPECT_NE(read.GetError().find(std::string("\"") + c.text + "\""), std::string::npos)
                << read.GetError();
            continue;
        }
        EXPECT_EQ(read->IsAutomatic(), c.isAutomatic);
        EXPECT_FLOAT_EQ(read->GetShare(), c.share);
    }
}

TEST(RenderScale, TheAutomaticScaleDrawsTwoPixelsAPointAndStepsDownOnlyWhileFramesKeepComingLate)
{
    constexpr float Late = 33.3f;
    constexpr float OnTime = 16.7f;
    constexpr int Run = RenderScale::RunFrames;
    struct Case
    {
        const char* name;
        float pixelsPerPoint;
        std::vector<Frames> frames;
        float share;
    };
    // On three pixels a point the share starts at 2/3, goes to 1.5/3 = 0.5 after two late runs in
    // a row and to 1/3 after four. At 1.5 pixels a point everything is drawn at first, so the step
    // to 1.5 would change nothing and the first one gives 1/1.5.
    const Case cases[] = {
        {"a desktop's display is drawn whole", 1.0f, {}, 1.0f},
        {"however late its frames", 1.0f, {{Run * 10, Late}}, 1.0f},
        {"a display of two pixels a point, whole", 2.0f, {}, 1.0f},
        {"of two and a half, at two", 2.5f, {}, 0.8f},
        {"a phone's of three, at two", 3.0f, {}, 2.0f / 3.0f},
        {"of four, at two", 4.0f, {}, 0.5f},
        {"frames on time keep it", 3.0f, {{Run * 10, OnTime}}, 2.0f / 3.0f},
        {"one late run does not step", 3.0f, {{Run, Late}, {Run, OnTime}, {Run, Late}}, 2.0f / 3.0f},
        {"two late runs step to one and a half", 3.0f, {{Run * 2, Late}}, 0.5f},
        {"two more to one", 3.0f, {{Run * 4, Late}}, 1.0f / 3.0f},
        {"and never below one pixel a point", 3.0f, {{Run * 20, Late}}, 1.0f / 3.0f},
        {"two pixels a point step to one and a half", 2.0f, {{Run * 2, Late}}, 0.75f},
        {"one and a half steps straight to one", 1.5f, {{Run * 2, Late}}, 2.0f / 3.0f},
        {"as many late frames as allowed keep it",
         3.0f,
         {{RenderScale::LateFrames, Late},
          {Run - RenderScale::LateFrames, OnTime},
          {RenderScale::LateFrames, Late},
          {Run - RenderScale::LateFrames, OnTime}},
         2.0f / 3.0f},
        {"one more in each run steps",
         3.0f,
         {{RenderScale::LateFrames + 1, Late},
          {Run - RenderScale::LateFrames - 1, OnTime},
          {RenderScale::LateFrames + 1, Late},
          {Run - RenderScale::LateFrames - 1, OnTime}},
         0.5f},
        {"pauses are not late frames",
         3.0f,
         {{Run * 4, RenderScale::PauseMilliseconds + 50.0f}},
         2.0f / 3.0f},
        {"pauses do not break a run of late frames",
         3.0f,
         {{Run, Late}, {50, RenderScale::PauseMilliseconds}, {Run, Late}},
         0.5f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new scale for each case, so no late frames carry over from the one before.
        RenderScale scale;
        EXPECT_FLOAT_EQ(Play(scale, Phone, c.pixelsPerPoint, c.frames), c.share);
    }
}

TEST(RenderScale, AnotherDisplayStartsTheAutomaticScaleAgain)
{
    RenderScale scale;
    ASSERT_FLOAT_EQ(Play(scale, Phone, 3.0f, {{RenderScale::RunFrames * 2, 40.0f}}), 0.5f);
    // Turned to landscape: the same pixels the other way round.
    EXPECT_FLOAT_EQ(scale.Update({Phone.y, Phone.x}, 3.0f, 40.0f), 2.0f / 3.0f);
    ASSERT_FLOAT_EQ(Play(scale, {Phone.y, Phone.x}, 3.0f, {{RenderScale::RunFrames * 2, 40.0f}}), 0.5f);
    // The page moved to a screen of another density.
    EXPECT_FLOAT_EQ(scale.Update({Phone.y, Phone.x}, 4.0f, 40.0f), 0.5f);
    // The share was 0.5 on both densities, from 1.5/3 and then 2/4, so this step tells that the
    // scale began again: 1.5/4 is 0.375, where going on from 1.5 would give 1/4.
    EXPECT_FLOAT_EQ(Play(scale, {Phone.y, Phone.x}, 4.0f, {{RenderScale::RunFrames * 2, 40.0f}}), 0.375f);
}

TEST(RenderScale, AFixedShareKeepsToItselfOnAnyDisplayAndAtAnyPace)
{
    struct Case
    {
        float asked;
        float share;
    };
    // Fixed brings a share outside the range to its nearest end, where Parse refuses it.
    for (const Case& c :
         {Case{0.5f, 0.5f}, Case{1.0f, 1.0f}, Case{0.1f, RenderScale::MinShare}, Case{2.0f, 1.0f}})
    {
        SCOPED_TRACE(c.asked);
        RenderScale scale = RenderScale::Fixed(c.asked);
        EXPECT_FALSE(scale.IsAutomatic());
        EXPECT_FLOAT_EQ(Play(scale, Phone, 3.0f, {{RenderScale::RunFrames * 4, 50.0f}}), c.share);
        EXPECT_FLOAT_EQ(Play(scale, {540.0f, 960.0f}, 1.0f, {}), c.share);
    }
}

} // namespace
} // namespace fr
