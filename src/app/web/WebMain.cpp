// The web build's entry point. The page turns its query string into the command line
// (web/index.html); the browser's animation frames drive the run instead of RunApp's loop, and
// the page hears how the run ended, to print its state dumps and save the preferences.
#include "app/AppRun.h"
#include "engine/core/LateFiles.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <emscripten.h>
#include <string>
#include <vector>

namespace
{

EM_JS(void, ReportRunEnded, (int status), {
    if (Module["onRunEnded"])
    {
        Module["onRunEnded"](status);
    }
});

// How long the game's own work takes a frame, the browser's drawing of it excluded: the figure
// to compare with the desktop build's, since the animation frame itself is paced at the display's rate.
std::vector<double>& FrameMilliseconds()
{
    static std::vector<double> times;
    return times;
}

void LogFrameTimes()
{
    std::vector<double>& times = FrameMilliseconds();
    if (times.empty())
    {
        return;
    }
    std::sort(times.begin(), times.end());
    double total = 0.0;
    for (const double ms : times)
    {
        total += ms;
    }
    char line[160];
    std::snprintf(line, sizeof line,
                  "frame time over %zu frames: mean %.2f ms, median %.2f ms, 95th percentile %.2f ms",
                  times.size(), total / static_cast<double>(times.size()), times[times.size() / 2],
                  times[times.size() * 95 / 100]);
    fr::Log::Info(line);
}

void End(int status)
{
    ReportRunEnded(status);
    emscripten_force_exit(status);
}

void OnAnimationFrame(void* context)
{
    auto* run = static_cast<fr::AppRun*>(context);
    const double start = emscripten_get_now();
    if (run->Frame())
    {
        FrameMilliseconds().push_back(emscripten_get_now() - start);
        return;
    }
    emscripten_cancel_main_loop();
    LogFrameTimes();
    const int status = run->Finish();
    delete run;
    End(status);
}

} // namespace

int main(int argc, char** argv)
{
    // The page fetches the files the title does without once the game runs (LateFileArrivals.cpp).
    fr::LateFiles::Expect();
    int status = 0;
    std::unique_ptr<fr::AppRun> run =
        fr::AppRun::Start(std::vector<std::string>(argv + 1, argv + argc), status);
    if (run == nullptr)
    {
        End(status);
        return status;
    }
    // 0 frames a second: on the browser's requestAnimationFrame. The loop owns the run from here.
    emscripten_set_main_loop_arg(&OnAnimationFrame, run.release(), 0, true);
    return 0;
}
