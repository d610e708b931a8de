/*
 * Checks how a press is sorted on release into a flick, a tap or nothing. Each case feeds pointer
 * events into Input, runs an engine frame and only then updates the observer, so that it reads
 * that frame's input. While the pointer is held only the swipe state shows; the release frame
 * gives the result and the next frame clears it. A separate test puts press and release into a
 * single frame.
 */
#include "game/vehicle/InputObserver.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace fr
{
namespace
{

using EnFlick = InputObserver::EnFlick;

// One press: the press position, the positions of the held frames after it, and the release position.
struct GestureCase
{
    // Becomes part of the test's name through the generator below, so it must be unique and hold
    // only letters, digits and underscores.
    std::string name;
    float screenWidth;
    Vec2 press;
    // One frame runs for each entry; empty means the release comes in the frame right after the
    // press.
    std::vector<Vec2> held;
    Vec2 release;
    EnFlick flick;
    // False together with EnFlick::None means the press ends in no gesture at all.
    bool isTouch;
};

class GestureTest : public ::testing::TestWithParam<GestureCase>
{
protected:
    GestureTest() : input(engine.AddModule<Input>()), observer(input) {}

    void Frame()
    {
        engine.Frame(0.02f);
        observer.Update();
    }

    // Declared first because members are initialised in this order: input comes out of engine, and
    // observer takes input.
    Engine engine;
    Input& input;
    InputObserver observer;
};

TEST_P(GestureTest, ReleaseGivesAtMostOneGesture)
{
    const GestureCase& gesture = GetParam();
    input.SetDisplaySize({gesture.screenWidth, 1920.0f});

    input.FeedPointerDown(gesture.press);
    Frame();
    EXPECT_TRUE(observer.IsSwipe()) << "the press frame is a swipe frame";
    EXPECT_EQ(observer.GetSwipeStartPos(), Vec3(gesture.press, 0.0f));
    for (Vec2 position : gesture.held)
    {
        input.FeedPointerMove(position);
        Frame();
        EXPECT_TRUE(observer.IsSwipe());
        EXPECT_EQ(observer.GetSwipeCurrentPos(), Vec3(position, 0.0f));
        EXPECT_EQ(observer.GetFlick(), EnFlick::None);
        EXPECT_FALSE(observer.IsTouch());
    }
    input.FeedPointerUp(gesture.release);
    Frame();

    EXPECT_FALSE(observer.IsSwipe()) << "the release frame is no swipe frame";
    EXPECT_EQ(observer.GetFlick(), gesture.flick);
    EXPECT_EQ(observer.IsTouch(), gesture.isTouch);
    if (gesture.isTouch)
    {
        EXPECT_EQ(observer.GetTouchPos(), Vec3(gesture.release, 0.0f));
    }

    // Results hold for one frame only.
    Frame();
    EXPECT_EQ(observer.GetFlick(), EnFlick::None);
    EXPECT_FALSE(observer.IsTouch());
    EXPECT_FALSE(observer.IsSwipe());
}

// Every offset below keeps the pointer on the screen: on the 540 wide one the flick ends at x =
// 400 - 109 = 291.
const Vec2 c_Start{400.0f, 800.0f};

// The distances fit a threshold of a fifth of the screen width, rounded down: 1080 gives 216 and
// 540 gives 108. A flick must go past it, 217 but not 216, and mostly along one axis. A held frame
// at or past it rules out a tap even if the pointer returns, while the release position alone does
// not. At width 1081 a fifth is 216.2, so a hold at 216 counts as straying only because of the
// rounding.
INSTANTIATE_TEST_SUITE_P(
    Cases, GestureTest,
    ::testing::Values(
        GestureCase{"RightAndALittleUp", 1080, c_Start, {}, c_Start + Vec2(300, 100), EnFlick::Right, false},
        GestureCase{
            "DownAndALittleRight", 1080, c_Start, {}, c_Start + Vec2(100, -300), EnFlick::Down, false},
        GestureCase{"Left", 1080, c_Start, {}, c_Start + Vec2(-217, 0), EnFlick::Left, false},
        GestureCase{"Up", 1080, c_Start, {}, c_Start + Vec2(0, 217), EnFlick::Up, false},
        GestureCase{"HeldExactlyAtThresholdIsNeither",
                    1080,
                    c_Start,
                    {c_Start + Vec2(216, 0)},
                    c_Start + Vec2(216, 0),
                    EnFlick::None,
                    false},
        GestureCase{"ReleasedAtThresholdWithoutHoldingThereIsATap",
                    1080,
                    c_Start,
                    {},
                    c_Start + Vec2(216, 0),
                    EnFlick::None,
                    true},
        GestureCase{"OddWidthRoundsTheThresholdDown",
                    1081,
                    c_Start,
                    {c_Start + Vec2(216, 0)},
                    c_Start + Vec2(216, 0),
                    EnFlick::None,
                    false},
        GestureCase{"WanderAndComeBack",
                    1080,
                    c_Start,
                    {c_Start + Vec2(250, 0), c_Start + Vec2(10, 0)},
                    c_Start,
                    EnFlick::None,
                    false},
        GestureCase{"SmallWobbleIsATap",
                    1080,
                    c_Start,
                    {c_Start + Vec2(30, -20), c_Start + Vec2(-10, 5)},
                    c_Start + Vec2(4, 4),
                    EnFlick::None,
                    true},
        GestureCase{
            "LongDiagonalNeverFlicks", 1080, c_Start, {}, c_Start + Vec2(400, -400), EnFlick::None, true},
        GestureCase{"LongDiagonalAfterStrayingIsNothing",
                    1080,
                    c_Start,
                    {c_Start + Vec2(300, -300)},
                    c_Start + Vec2(400, -400),
                    EnFlick::None,
                    false},
        GestureCase{
            "NarrowScreenFlicksSooner", 540, c_Start, {}, c_Start + Vec2(-109, 30), EnFlick::Left, false}),
    [](const ::testing::TestParamInfo<GestureCase>& info) { return info.param.name; });

// No frame sees the pointer as held, so IsSwipe stays false, yet the tap must still be reported
// with its position.
TEST(InputObserverTest, PressAndReleaseInOneFrameIsATapAtThatPosition)
{
    Engine engine;
    Input& input = engine.AddModule<Input>();
    input.SetDisplaySize({1080.0f, 1920.0f});
    InputObserver observer(input);

    input.FeedPointerDown({300.0f, 500.0f});
    input.FeedPointerUp({300.0f, 500.0f});
    engine.Frame(0.02f);
    observer.Update();

    EXPECT_TRUE(observer.IsTouch());
    EXPECT_EQ(observer.GetTouchPos(), Vec3(300.0f, 500.0f, 0.0f));
    EXPECT_EQ(observer.GetFlick(), EnFlick::None);
    EXPECT_FALSE(observer.IsSwipe());
}

} // namespace
} // namespace fr
