/*
 * Feeds argument lists to ParseCommandLine and compares either the options that come out or the
 * exact error text. RunApp is called as well, to tie those outcomes to exit statuses and to what
 * is left on disk. Refusals are kept in tables of arguments and expected message, so a change of
 * wording in the parser has to be repeated here. AdsError and DataFolder supply the two
 * expectations that cannot be written as plain literals.
 */
#include "app/CommandLine.h"

#include "app/App.h"
#include "engine/core/Log.h"
#include "platform/TempFolder.h"
#include "platform/ads/standin/StandInSettings.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace fr
{
namespace
{

TEST(CommandLine, ReadsTheOptionsItKnows)
{
    // Both spellings are covered, a value as the next argument and a value after an equals sign.
    const Result<AppOptions> result = ParseCommandLine({"--headless", "--frames", "120", "--fixed-dt=0.02"});
    ASSERT_TRUE(result) << result.GetError();
    EXPECT_TRUE(result->isHeadless);
    EXPECT_EQ(result->frames, 120);
    EXPECT_FLOAT_EQ(*result->fixedDelta, 0.02f);
    EXPECT_FALSE(result->isHelp);
    EXPECT_TRUE(result->renderScale.IsAutomatic());
}

// Gets the expected text from the ads option parser itself, so the table checks only that the
// command line puts "--ads: " in front of it. The settings are thrown away.
std::string AdsError(std::string_view option)
{
    StandInAdsSettings settings;
    return ApplyStandInAdsOption(option, settings).GetError();
}

TEST(CommandLine, RefusesWhatItCannotUse)
{
    struct Case
    {
        std::vector<std::string> arguments;
        std::string error;
    };
    // A value may start with one dash, so "-3" reaches the number check, while "--headless" after
    // "--frames" counts as a missing value. After an equals sign even "--headless" is accepted as
    // a path, which is why that case reports the later "--frames=-1" instead. 1e-45 is above zero
    // but far below 0.0001, so it tests the lower limit and not just the sign.
    const Case cases[] = {
        {{"--bogus"}, "unknown option --bogus"},
        {{"--frames"}, "--frames needs N"},
        {{"--frames", "ten"}, "--frames needs a whole number of frames, 0 or more"},
        {{"--frames", "-3"}, "--frames needs a whole number of frames, 0 or more"},
        {{"--fixed-dt", "0"}, "--fixed-dt needs seconds from 0.0001 to 1"},
        {{"--fixed-dt", "nan"}, "--fixed-dt needs seconds from 0.0001 to 1"},
        {{"--fixed-dt", "1e-45"}, "--fixed-dt needs seconds from 0.0001 to 1"},
        {{"--fixed-dt", "inf"}, "--fixed-dt needs seconds from 0.0001 to 1"},
        // A value left out does not take the next option in its place.
        {{"--screenshot", "--headless"}, "--screenshot needs PATH"},
        {{"--screenshot=--headless", "--frames=-1"}, "--frames needs a whole number of frames, 0 or more"},
        {{"--frames", "--headless"}, "--frames needs N"},
        {{"--ads", "admob:fill=lots"}, "--ads: " + AdsError("admob:fill=lots")},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"stray"}, "unknown option stray"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(ParseCommandLine(c.arguments).GetError(), c.error) << c.arguments.front();
    }
}

// Gives a path where nothing exists, without creating it, so a folder found there later was made
// by the run.
std::string DataFolder(const std::string& name)
{
    const std::filesystem::path folder = UniqueTempPath("fr-app-" + name);
    std::filesystem::remove_all(folder);
    return folder.string();
}

TEST(CommandLine, BadOptionExitsWithStatusTwo)
{
    EXPECT_EQ(RunApp({"--frames", "x"}), 2);
    EXPECT_EQ(RunApp({"--help"}), 0);
    // Refused before anything is made for the run.
    const std::string folder = DataFolder("bad-ads");
    EXPECT_EQ(RunApp({"--headless", "--ads", "admob:fill=lots", "--data-dir", folder}), 2);
    EXPECT_FALSE(std::filesystem::exists(folder));
    EXPECT_EQ(
        RunApp({"--headless", "--frames", "3", "--fixed-dt", "0.02", "--data-dir", DataFolder("status")}), 0);
}

TEST(CommandLine, ReadsTheGameOptionsTogether)
{
    const Result<AppOptions> result =
        ParseCommandLine({"--stage",          "12",           "--data-dir",     "/tmp/fr",
                          "--lang=ja",        "--screenshot", "a.png",          "--input-script",
                          "run.txt",          "--dump-state", "state.json",     "--safe-area",
                          "0,40,540,880",     "--ads",        "all:fill=0",     "--fullscreen",
                          "--level-settings", "levels.json",  "--render-scale", "0.5"});
    // ASSERT leaves the test on failure, so the result is dereferenced below only when it holds
    // options.
    ASSERT_TRUE(result) << result.GetError();
    const AppOptions& o = *result;
    EXPECT_EQ(o.stage, 12);
    EXPECT_EQ(o.dataDirectory, "/tmp/fr");
    EXPECT_EQ(o.language, "ja");
    EXPECT_EQ(o.screenshotPath, "a.png");
    EXPECT_EQ(o.inputScriptPath, "run.txt");
    EXPECT_EQ(o.dumpStatePath, "state.json");
    EXPECT_EQ(o.safeArea, "0,40,540,880");
    EXPECT_EQ(o.ads, "all:fill=0");
    EXPECT_TRUE(o.isFullscreen);
    EXPECT_EQ(o.levelSettingsPath, "levels.json");
    EXPECT_FALSE(o.renderScale.IsAutomatic());
    EXPECT_FLOAT_EQ(o.renderScale.GetShare(), 0.5f);
}

TEST(CommandLine, RefusesBadGameOptions)
{
    // Stages 0 and 1001 sit just outside the accepted range of 1 to 1000.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--stage", "0"}, "--stage needs a stage number from 1 to 1000"},
        {{"--stage", "1001"}, "--stage needs a stage number from 1 to 1000"},
        {{"--lang", "fr"}, "--lang needs ja or en"},
        {{"--data-dir="}, "--data-dir needs a folder"},
        {{"--dump-state="}, "--dump-state needs a path"},
        {{"--safe-area", "0,0,-5,10"}, "--safe-area needs x,y,width,height in pixels with a positive size"},
        {{"--safe-area", "nan,0,10,10"}, "--safe-area needs x,y,width,height in pixels with a positive size"},
        {{"--safe-area", "0,0,inf,10"}, "--safe-area needs x,y,width,height in pixels with a positive size"},
        {{"--render-scale", "2"},
         "--render-scale: auto or a share of the display's resolution from 0.25 to 1 is needed, not \"2\""},
        {{"--render-scale=half"},
         "--render-scale: auto or a share of the display's resolution from 0.25 to 1 is needed, not "
         "\"half\""},
    };
    for (const auto& [arguments, error] : cases)
    {
        EXPECT_EQ(ParseCommandLine(arguments).GetError(), error) << arguments.front();
    }
}

// The command line's own message is general; the log says what is wrong with the text.
TEST(CommandLine, ABadSafeAreaLogsWhatIsWrongWithIt)
{
    // The capture has to exist before the parse, since the detail goes to the log and not into the
    // returned error.
    LogCapture log;
    EXPECT_FALSE(ParseCommandLine({"--safe-area", "0,0,100"}));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, "--safe-area needs four numbers x,y,width,height, got \"0,0,100\"");
}

} // namespace
} // namespace fr
