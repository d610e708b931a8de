// The command line on arbitrary words (the input split at NUL bytes): it is understood or refused
// with a message, and what it accepts is usable as it stands.
#include "app/CommandLine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The game's log slows the fuzzer down; FR_FUZZ_LOG=1 shows it when replaying a finding.
    fr::Log::SetIsStderrEnabled(std::getenv("FR_FUZZ_LOG") != nullptr);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::string> arguments(1);
    for (std::size_t i = 0; i < size; ++i)
    {
        if (data[i] == 0)
        {
            arguments.emplace_back();
        }
        else
        {
            arguments.back() += static_cast<char>(data[i]);
        }
    }
    const fr::Result<fr::AppOptions> result = fr::ParseCommandLine(arguments);
    if (!result)
    {
        return 0;
    }
    const fr::AppOptions& options = *result;
    if (options.fixedDelta && !(*options.fixedDelta >= 1e-4f && *options.fixedDelta <= 1.0f))
    {
        std::abort();
    }
    if (options.stage && (*options.stage < 1 || *options.stage > 1000))
    {
        std::abort();
    }
    if (!options.safeArea.empty())
    {
        const auto area = fr::Input::ParseSafeArea(options.safeArea);
        if (!area || !std::isfinite(area->x + area->y + area->width + area->height))
        {
            std::abort();
        }
    }
    (void)fr::UsageText();
    return 0;
}
