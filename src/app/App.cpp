#include "app/App.h"

#include "app/CommandLine.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"

#include <chrono>
#include <cstdio>
#include <thread>

namespace fr
{

int RunApp(const std::vector<std::string>& arguments)
{
    const CommandLineResult parsed = ParseCommandLine(arguments);
    if (!parsed.error.empty())
    {
        std::fprintf(stderr, "fingertip-rally: %s\n\n%s", parsed.error.c_str(), UsageText().c_str());
        return 2;
    }
    const AppOptions& options = parsed.options;
    if (options.isHelp)
    {
        std::fputs(UsageText().c_str(), stdout);
        return 0;
    }

    EngineSettings settings;
    settings.isRealClock = !options.fixedDelta.has_value();
    Engine engine(settings);
    engine.AddModule<Input>();
    engine.SetIsRenderingEnabled(!options.isHeadless);

    using Clock = std::chrono::steady_clock;
    constexpr float TargetFrameSeconds = 1.0f / 60.0f;
    auto last = Clock::now();
    for (long frame = 0; !options.frames || frame < *options.frames; ++frame)
    {
        float delta = TargetFrameSeconds;
        if (options.fixedDelta)
        {
            delta = *options.fixedDelta;
        }
        else
        {
            const auto now = Clock::now();
            delta = std::chrono::duration<float>(now - last).count();
            last = now;
        }
        engine.Frame(delta);
        if (!options.fixedDelta && !options.isHeadless)
        {
            std::this_thread::sleep_until(last + std::chrono::duration<float>(TargetFrameSeconds));
        }
    }
    Log::Info("stopped after " + std::to_string(engine.GetTime().FrameCount()) + " frames");
    return 0;
}

} // namespace fr
