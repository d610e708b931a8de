/*
 * Checks how the text of a safe-area setting becomes a rectangle and how that rectangle limits
 * what Input reports. ParseSafeArea yields either x, y, width and height or an error; the parsed
 * rectangle is then set as an override, which GetSafeArea cuts to the display size.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

namespace fr
{
namespace
{

TEST(SafeAreaOptionTest, ReadsFourPixelValuesAndRejectsAnythingElse)
{
    const Result<Rect2> area = Input::ParseSafeArea("0,90,1080,2160");
    ASSERT_TRUE(area) << area.GetError();
    EXPECT_EQ(*area, (Rect2{0, 90, 1080, 2160}));
    EXPECT_EQ(*Input::ParseSafeArea("12.5,0,500,900"), (Rect2{12.5f, 0, 500, 900}));

    // Wrong counts, empty fields, trailing text, sizes of zero or less and non-finite numbers are
    // refused. 1e39 is well formed but lies beyond the largest float, about 3.4e38.
    for (const char* bad :
         {"", "0,0,100", "0,0,100,200,5", "a,0,100,200", "0,0,-100,200", "0,0,100,0", "0,,100,200",
          "0,0,100,200px", "nan,0,10,10", "0,0,inf,10", "0,0,10,-inf", "0,0,10,1e39"})
    {
        const Result<Rect2> refused = Input::ParseSafeArea(bad);
        EXPECT_FALSE(refused) << bad;
        EXPECT_NE(refused.GetError().find("--safe-area"), std::string::npos) << refused.GetError();
    }
}

TEST(SafeAreaOptionTest, TheOverrideReplacesTheWholeDisplay)
{
    Input input;
    input.SetDisplaySize({1080, 2340});
    EXPECT_EQ(input.GetSafeArea(), (Rect2{0, 0, 1080, 2340}));
    input.SetSafeAreaOverride(*Input::ParseSafeArea("0,0,1080,2250"));
    EXPECT_EQ(input.GetSafeArea(), (Rect2{0, 0, 1080, 2250}));
    input.ClearSafeAreaOverride();
    EXPECT_EQ(input.GetSafeArea(), (Rect2{0, 0, 1080, 2340}));
}

TEST(SafeAreaOptionTest, OnlyThePartOfTheOverrideOnTheDisplayIsSafe)
{
    Input input;
    input.SetDisplaySize({1080, 1920});
    // The result is the overlap with the display. 0,90,1080,2160 would end at y 2250, so its
    // height is cut to 1920 - 90 = 1830. A rectangle starting at x 1080 only touches the right
    // edge, which counts as no overlap.
    const std::pair<const char*, Rect2> cases[] = {
        {"5000,5000,10,10", Rect2{0, 0, 1080, 1920}}, // wholly off the display: the whole display
        {"1080,0,10,10", Rect2{0, 0, 1080, 1920}},
        {"0,90,1080,2160", Rect2{0, 90, 1080, 1830}},
        {"40,0,2000,1800", Rect2{40, 0, 1040, 1800}},
        // Starting off the display, as the README's example: the part on it.
        {"-10,-10,560,980", Rect2{0, 0, 550, 970}},
    };
    for (const auto& [text, safe] : cases)
    {
        input.SetSafeAreaOverride(*Input::ParseSafeArea(text));
        EXPECT_EQ(input.GetSafeArea(), safe) << text;
    }
}

} // namespace
} // namespace fr
