// A frame of the real game in play, drawn offscreen on the machine's GL (llvmpipe here): the
// stage's course, coins, city, car and effects as the player sees them three seconds after GO.
// Counters: the triangles drawn and the draw calls of the last frame, and the main thread's CPU
// time per frame (steadier than wall time on a busy machine).
#include "app/GameSession.h"
#include "app/InputScript.h"
#include "app/InputScriptPlayer.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Renderer.h"

#include <benchmark/benchmark.h>
#include <ctime>
#include <filesystem>
#include <stdlib.h>
#include <string>
#include <system_error>

namespace fr
{
namespace
{

double ThreadCpuMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1.0e6;
}

void GameFrame(benchmark::State& state)
{
    Log::SetIsStderrEnabled(false);
    std::string folder = (std::filesystem::temp_directory_path() / "fr-bench-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr)
    {
        state.SkipWithError("no temporary folder");
        return;
    }
    {
        GameSessionSettings settings;
        settings.isHeadless = true;
        settings.fixedDelta = 0.02f;
        settings.dataDirectory = folder;
        settings.language = "en";
        settings.stage = static_cast<int>(state.range(0));
        GameSession session(settings);
        if (!session.GetError().empty() || session.GetRenderer() == nullptr ||
            !session.GetRenderer()->IsDrawing())
        {
            state.SkipWithError("no GL context");
            return;
        }
        session.Start();
        InputScriptPlayer player(*InputScript::Parse("0.20 click StartButton\n"
                                                     "0.40 click GameStartButton\n"
                                                     "0.60 press 270 300\n"));
        // Three seconds of game time at the fixed 0.02 s.
        for (int frame = 0; frame < 150; ++frame)
        {
            player.RunDue(session);
            session.Frames(1);
        }
        session.GetEngine().SetIsRenderingEnabled(true);
        session.Frames(10);
        session.GetRenderer()->Finish();
        double cpu = 0.0;
        for (auto _ : state)
        {
            const double start = ThreadCpuMilliseconds();
            session.Frames(1);
            session.GetRenderer()->Finish();
            cpu += ThreadCpuMilliseconds() - start;
        }
        const RenderStats& stats = session.GetRenderer()->GetStats();
        state.counters["main_thread_cpu_ms"] = cpu / static_cast<double>(state.iterations());
        state.counters["drawn_triangles"] = static_cast<double>(stats.triangles);
        state.counters["draw_calls"] = stats.drawCalls;
    }
    std::error_code error;
    std::filesystem::remove_all(folder, error);
}
BENCHMARK(GameFrame)->ArgName("stage")->Arg(1)->Arg(24)->Unit(benchmark::kMillisecond)->Iterations(150);

} // namespace
} // namespace fr

BENCHMARK_MAIN();
