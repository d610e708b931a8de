#pragma once

#include "engine/core/Result.h"
#include "engine/render/RenderScale.h"

#include <optional>
#include <string>
#include <vector>

namespace fr
{

// The frame deltas --fixed-dt takes, in seconds: below a tenth of a millisecond the game clock
// would hardly move, or not at all.
inline constexpr float c_MinFixedDelta = 1e-4f;
inline constexpr float c_MaxFixedDelta = 1.0f;

// What the command line asked for.
struct AppOptions
{
    bool isHelp = false;
    bool isVersion = false;
    bool isHeadless = false;
    // Stop after this many frames; run until quit otherwise.
    std::optional<long> frames;
    // A fixed frame delta in seconds: the run never waits for real time and repeats exactly.
    std::optional<float> fixedDelta;
    // The stage to start on, in place of the saved one.
    std::optional<int> stage;
    // Where the preferences, analytics and log live; the user's data folder when empty.
    std::string dataDirectory;
    // "ja" or "en" in place of the system language; empty to follow the system.
    std::string language;
    // A picture of the last frame, written at exit.
    std::string screenshotPath;
    std::string inputScriptPath;
    // Every pointer event of the run as an input script, written at exit.
    std::string recordScriptPath;
    // A replay file to print as an input script before exiting.
    std::string replayToScriptPath;
    // The game's state as JSON, written at exit.
    std::string dumpStatePath;
    // "x,y,width,height" in pixels, already checked.
    std::string safeArea;
    // The stand-in ad networks' behaviour; checked when the ads are set up.
    std::string ads;
    bool isFullscreen = false;
    // How much of the display's resolution is drawn; automatic unless asked.
    RenderScale renderScale;
    // A level database file in place of the packaged one.
    std::string levelSettingsPath;
};

// The options, or what the player got wrong, naming the option.
Result<AppOptions> ParseCommandLine(const std::vector<std::string>& arguments);
std::string UsageText();
// "fingertip-rally <version>", the version set once in the build.
std::string VersionText();

} // namespace fr
