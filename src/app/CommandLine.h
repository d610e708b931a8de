#pragma once

#include <optional>
#include <string>
#include <vector>

namespace fr
{

// What the command line asked for.
struct AppOptions
{
    bool isHelp = false;
    bool isHeadless = false;
    // Stop after this many frames; run until quit otherwise.
    std::optional<long> frames;
    // A fixed frame delta in seconds: the run never waits for real time and repeats exactly.
    std::optional<float> fixedDelta;
};

struct CommandLineResult
{
    AppOptions options;
    // Empty when the command line was understood.
    std::string error;
};

CommandLineResult ParseCommandLine(const std::vector<std::string>& arguments);
std::string UsageText();

} // namespace fr
