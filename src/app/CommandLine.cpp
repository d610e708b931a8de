/*
 * Turns the process's arguments into an AppOptions and builds the help text from the same table.
 * Specs() holds a row for each option, pairing its name and help with a function that checks the
 * text given and stores it. ParseCommandLine walks the words, finds the row for each, works out
 * its value and calls that function, stopping at the first failure. UsageText lists the rows in
 * table order. A new option therefore needs a row in the table and a place in AppOptions to keep
 * its value.
 */
#include "app/CommandLine.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "platform/ads/standin/StandInSettings.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <string_view>

namespace fr
{
namespace
{

// A row of the option table. When argument is null, ParseCommandLine refuses a value; otherwise it
// insists on one, and the same text serves as the placeholder in the help and in the "needs"
// message.
struct OptionSpec
{
    const char* name;
    const char* argument; // null when the option takes none
    const char* help;
    // Reads the argument into the options; fails with the text the player sees.
    std::function<Result<void>(AppOptions&, std::string_view)> apply;
};

// A word that names an option (not a value such as "-3").
bool IsOption(std::string_view word)
{
    return word.starts_with("--");
}

// True only when the whole text is a number: "12" passes, while "", "12x", " 12" and "+12" fail,
// since from_chars skips no spaces and takes no plus sign. A number too large for a long fails
// too. After "12x" value already holds 12, so use it only when this returns true.
bool ParseLong(std::string_view text, long& value)
{
    const auto* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    return result.ec == std::errc() && result.ptr == end;
}

bool ParseFloat(std::string_view text, float& value)
{
    const auto* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    // from_chars reads "nan" and "inf" as floats. NaN compares false with both bounds, so the
    // range test of --fixed-dt would let it through; isfinite stops it here.
    return result.ec == std::errc() && result.ptr == end && std::isfinite(value);
}

constexpr long c_MaxStage = 1000;

Result<void> SetPath(std::string& target, const char* option, std::string_view text)
{
    // Reached with an empty text by "--screenshot=" or by an empty argument. Whether the path can
    // be opened is not looked at here.
    if (text.empty())
    {
        return Fail(std::string(option) + " needs a path");
    }
    target = text;
    return {};
}

const std::vector<OptionSpec>& Specs()
{
    // Built once, on the first call, and never changed afterwards, so the pointer ParseCommandLine
    // takes to a row stays valid.
    static const std::vector<OptionSpec> specs = {
        {"--help", nullptr, "show this help and exit",
         [](AppOptions& o, std::string_view) -> Result<void>
         {
             o.isHelp = true;
             return {};
         }},
        {"--version", nullptr, "show the version and exit",
         [](AppOptions& o, std::string_view) -> Result<void>
         {
             o.isVersion = true;
             return {};
         }},
        {"--headless", nullptr, "run without a window, GPU or sound card",
         [](AppOptions& o, std::string_view) -> Result<void>
         {
             o.isHeadless = true;
             return {};
         }},
        {"--frames", "N", "stop after N frames",
         [](AppOptions& o, std::string_view text) -> Result<void>
         {
             long frames = 0;
             if (!ParseLong(text, frames) || frames < 0)
             {
                 return Fail("--frames needs a whole number of frames, 0 or more");
             }
             // 0 is stored as a limit of no frames, which differs from leaving frames empty, where
             // there is no limit.
             o.frames = frames;
             return {};
         }},
        {"--fixed-dt", "S", "advance every frame by S seconds (0.0001 to 1), never waiting for real time",
         [](AppOptions& o, std::string_view text) -> Result<void>
         {
             float seconds = 0.0f;
             // Both ends are accepted: "0.0001" and "1" pass, "0" and "1.5" are refused.
             if (!ParseFloat(text, seconds) || seconds < c_MinFixedDelta || seconds > c_MaxFixedDelta)
             {
                 return Fail("--fixed-dt needs seconds from 0.0001 to 1");
             }
             o.fixedDelta = seconds;
             return {};
         }},
        {"--stage", "N", "start on stage N (1 to 1000) instead of the saved stage",
         [](AppOptions& o, std::string_view text) -> Result<void>
         {
             long stage = 0;
             if (!ParseLong(text, stage) || stage < 1 || stage > c_MaxStage)
             {
                 return Fail("--stage needs a stage number from 1 to 1000");
             }
             // The range check above has bounded the number, so narrowing it to int loses nothing.
             o.stage = static_cast<int>(stage);
             return {};
         }},
        {"--data-dir", "DIR", "keep preferences, analytics and the log in DIR",
         [](AppOptions& o, std::string_view text) -> Result<void>
         {
             if (text.empty())
             {
                 return Fail("--data-dir needs a folder");
             }
             o.dataDirectory = text;
             return {};
         }},
        {"--lang", "ja|en", "show Japanese or English texts whatever the system language",
         [](AppOptions& o, std::string_view text) -> Result<void>
         {
             if (text != "ja" && text != "en")
             {
                 return Fail("--lang needs ja or en");
             }
             o.language = text;
             return {};
         }},
        {"--screenshot", "PATH", "write a PNG of the last frame to PATH at exit",
         [](AppOptions& o, std::string_view text) -> Result<void>
         {
             return SetPath(o.screenshotPath, "--screenshot", text);
         }},
        {"--input-script", "FILE", "play the timed pointer actions of FILE (see the README)",
         [](AppOptions& o, std::string_view text) -> Result<void>
         {
             return SetPath(o.inputScriptPath, "--input-script", text);
         }},
        {"--record-script", "FILE", "write the run's pointer actions as an input script to FILE at exit",
         [](AppOptions& o, std::string_view text) -> Result<void>
         {
             return SetPath(o.recordScriptPath, "--record-script", text);
         }},
        {"--replay-to-script", "FILE", "print the best-run replay FILE as an input script and exit",
         [](AppOptions& o, std::string_view text) -> Result<void>
         {
             return SetPath(o.replayToScriptPath, "--replay-to-script", text);
         }},
        {"--dump-state", "FILE", "write the game's state as JSON to FILE at exit",
         [](AppOptions& o, std::string_view text) -> Result<void>
         {
             return SetPath(o.dumpStatePath, "--dump-state", text);
         }},
        {"--safe-area", "X,Y,W,H", "pretend the display's safe area is this rectangle in pixels",
         [](AppOptions& o, std::string_view text) -> Result<void>
         {
             // The parsed rectangle serves only as a check, since AppOptions keeps the text. The
             // parser's own reason goes to the log, while the returned error shows the form
             // expected.
             if (const Result<Rect2> area = Input::ParseSafeArea(text); !area)
             {
                 Log::Error(area.GetError());
                 return Fail("--safe-area needs x,y,width,height in pixels with a positive size");
             }
             o.safeArea = text;
             return {};
         }},
        {"--ads", "SETTINGS", "how the stand-in ad networks behave (see the README)",
         [](AppOptions& o, std::string_view text) -> Result<void>
         {
             // Checked here, before a data folder or a log is made for a run that cannot start.
             StandInAdsSettings settings;
             // The settings filled in here are dropped; applying the text to them shows whether it
             // is valid, and only the text is kept.
             if (const Result<void> applied = ApplyStandInAdsOption(text, settings); !applied)
             {
                 return Fail("--ads: " + applied.GetError());
             }
             o.ads = text;
             return {};
         }},
        {"--level-settings", "FILE", "play the level database FILE instead of the packaged one",
         [](AppOptions& o, std::string_view text) -> Result<void>
         {
             return SetPath(o.levelSettingsPath, "--level-settings", text);
         }},
        {"--render-scale", "S|auto",
         "draw at S (0.25 to 1) of the display's resolution, or as fast frames allow (auto)",
         [](AppOptions& o, std::string_view text) -> Result<void>
         {
             const Result<RenderScale> scale = RenderScale::Parse(text);
             if (!scale)
             {
                 return Fail("--render-scale: " + scale.GetError());
             }
             o.renderScale = *scale;
             return {};
         }},
        {"--fullscreen", nullptr, "start in fullscreen (F11 toggles)",
         [](AppOptions& o, std::string_view) -> Result<void>
         {
             o.isFullscreen = true;
             return {};
         }},
    };
    return specs;
}

} // namespace

Result<AppOptions> ParseCommandLine(const std::vector<std::string>& arguments)
{
    AppOptions options;
    // A repeated option is applied again, so the last value stands: "--stage 3 --stage 7" gives
    // stage 7. "--help" does not end the loop, so a wrong word after it still fails the whole
    // command line.
    for (std::size_t i = 0; i < arguments.size(); ++i)
    {
        std::string_view word = arguments[i];
        std::string_view inlineValue;
        bool hasInlineValue = false;
        // Splits at the first '=' only, so "--data-dir=a=b" gives the value "a=b". The flag is
        // kept apart from the text because "--lang=" does carry a value, an empty one, and must
        // not take the next word instead.
        if (const std::size_t equals = word.find('=');
            word.starts_with("--") && equals != std::string_view::npos)
        {
            inlineValue = word.substr(equals + 1);
            word = word.substr(0, equals);
            hasInlineValue = true;
        }
        const OptionSpec* option = nullptr;
        for (const OptionSpec& candidate : Specs())
        {
            // The whole name must match, so "--frame" is unknown rather than short for "--frames".
            // The loop runs to the end of the table, which means that a later row with the same
            // name would win.
            option = word == candidate.name ? &candidate : option;
        }
        if (option == nullptr)
        {
            return Fail("unknown option " + std::string(arguments[i]));
        }
        std::string_view value;
        if (option->argument != nullptr)
        {
            if (hasInlineValue)
            {
                value = inlineValue;
            }
            else if (i + 1 < arguments.size() && !IsOption(arguments[i + 1]))
            {
                // Stepping i past the value keeps the loop from reading it as an option. "--frames
                // -3" comes through here, as "-3" has a single dash, and is then refused by the
                // option's own check for negative numbers.
                value = arguments[++i];
            }
            else
            {
                // "--screenshot --headless" forgot the path; "--screenshot=--headless" is a path.
                return Fail(std::string(option->name) + " needs " + option->argument);
            }
        }
        else if (hasInlineValue)
        {
            return Fail(std::string(option->name) + " takes no value");
        }
        // For an option without an argument the value is empty and its function ignores it. Other
        // values are views into arguments, so a function must copy what it keeps, as assigning to
        // the strings of AppOptions does.
        if (Result<void> applied = option->apply(options, value); !applied)
        {
            return Fail(applied.GetError());
        }
    }
    return options;
}

std::string UsageText()
{
    std::string text = "usage: fingertip-rally [options]\n\noptions:\n";
    for (const OptionSpec& option : Specs())
    {
        std::string left = std::string("  ") + option.name;
        if (option.argument != nullptr)
        {
            left += std::string(" ") + option.argument;
        }
        // Pads the left part to 24 characters, or to two spaces past its end if that is longer. "
        // --help" grows from 8 to 24, while "  --replay-to-script FILE" is 25 long and becomes 27,
        // so its help starts three columns further right.
        left.resize(std::max<std::size_t>(left.size() + 2, 24), ' ');
        text += left + option.help + "\n";
    }
    return text;
}

std::string VersionText()
{
    return std::string("fingertip-rally ") + FR_VERSION + "\n";
}

} // namespace fr
