#include "app/App.h"
#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace fr
{
namespace
{

TEST(CommandLine, ReadsTheOptionsItKnows)
{
    const CommandLineResult result = ParseCommandLine({"--headless", "--frames", "120", "--fixed-dt=0.02"});
    ASSERT_EQ(result.error, "");
    EXPECT_TRUE(result.options.isHeadless);
    EXPECT_EQ(result.options.frames, 120);
    EXPECT_FLOAT_EQ(*result.options.fixedDelta, 0.02f);
    EXPECT_FALSE(result.options.isHelp);
}

TEST(CommandLine, RefusesWhatItCannotUse)
{
    struct Case
    {
        std::vector<std::string> arguments;
        std::string error;
    };
    const Case cases[] = {
        {{"--bogus"}, "unknown option --bogus"},
        {{"--frames"}, "--frames needs N"},
        {{"--frames", "ten"}, "--frames needs a whole number of frames, 0 or more"},
        {{"--frames", "-3"}, "--frames needs a whole number of frames, 0 or more"},
        {{"--fixed-dt", "0"}, "--fixed-dt needs seconds above 0 and at most 1"},
        {{"--fixed-dt", "nan"}, "--fixed-dt needs seconds above 0 and at most 1"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"stray"}, "unknown option stray"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(ParseCommandLine(c.arguments).error, c.error) << c.arguments.front();
    }
}

TEST(CommandLine, BadOptionExitsWithStatusTwo)
{
    EXPECT_EQ(RunApp({"--frames", "x"}), 2);
    EXPECT_EQ(RunApp({"--help"}), 0);
    EXPECT_EQ(RunApp({"--headless", "--frames", "3", "--fixed-dt", "0.02"}), 0);
}

} // namespace
} // namespace fr
