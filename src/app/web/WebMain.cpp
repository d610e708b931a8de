// The web build's entry point. The page turns its query string into the command line
// (web/index.html); the browser's animation frames drive the run instead of RunApp's loop, and
// the page hears how the run ended, to print its state dumps and save the preferences.
#include "app/AppRun.h"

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

void End(int status)
{
    ReportRunEnded(status);
    emscripten_force_exit(status);
}

void OnAnimationFrame(void* context)
{
    auto* run = static_cast<fr::AppRun*>(context);
    if (run->Frame())
    {
        return;
    }
    emscripten_cancel_main_loop();
    const int status = run->Finish();
    delete run;
    End(status);
}

} // namespace

int main(int argc, char** argv)
{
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
