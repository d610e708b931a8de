// The web build's entry point. The page turns its query string into the command line
// (web/index.html); the browser's animation frames drive the run instead of RunApp's loop, the
// browser's Back reaches the game through PressBack, and the page hears how the run ended, to
// print its state dumps, save the preferences and say what happened.
#include "app/AppRun.h"
#include "app/GameSession.h"
#include "engine/core/LateFiles.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"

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

// The run that the animation frames play; null before it starts and once it is over.
fr::AppRun*& PlayingRun()
{
    static fr::AppRun* run = nullptr;
    return run;
}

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

void OnAnimationFrame()
{
    fr::AppRun* run = PlayingRun();
    const double start = emscripten_get_now();
    if (run->Frame())
    {
        FrameMilliseconds().push_back(emscripten_get_now() - start);
        return;
    }
    emscripten_cancel_main_loop();
    PlayingRun() = nullptr;
    LogFrameTimes();
    const int status = run->Finish();
    delete run;
    End(status);
}

} // namespace

// The browser's Back (a phone's Back): the game's Back on the next frame, as Escape on the desktop.
extern "C" EMSCRIPTEN_KEEPALIVE void PressBack()
{
    if (fr::AppRun* run = PlayingRun())
    {
        run->GetSession().GetInput().FeedKey(fr::Input::EnKey::Back);
    }
}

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
    PlayingRun() = run.release();
    emscripten_set_main_loop(&OnAnimationFrame, 0, true);
    return 0;
}
