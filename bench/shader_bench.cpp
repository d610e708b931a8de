#include "engine/core/Engine.h"
#include "engine/render/GlProgramCache.h"
#include "engine/render/GlShaders.h"
#include "engine/window/Window.h"

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <filesystem>
#include <malloc.h>
#include <unistd.h>

namespace fr
{
namespace
{

double HeapMegabytes()
{
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / 1e6;
}

// Every program the renderer uses, on llvmpipe's headless context: compiled from source
// (cache:0) or taken from the files an earlier build kept (cache:1). heapMB is what the
// programs hold while they live.
void BM_BuildEveryProgram(benchmark::State& state)
{
    Engine engine;
    WindowSettings settings;
    settings.isHeadless = true;
    Window& window = engine.AddModule<Window>(settings);
    if (!window.HasGl())
    {
        state.SkipWithError("no GL context");
        return;
    }
    const bool isCached = state.range(0) != 0;
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("fr-bench-programs-" + std::to_string(::getpid()));
    std::vector<unsigned int> programs;
    const auto buildAll = [&]
    {
        GlProgramCache cache(isCached ? folder : std::filesystem::path{});
        for (const ShaderSource& source : GlShaders::Sources())
        {
            if (const Result<unsigned int> program = cache.Build(source, GlShaders::DesktopVersion))
            {
                programs.push_back(*program);
            }
        }
    };
    const auto deleteAll = [&]
    {
        for (unsigned int program : programs)
        {
            glDeleteProgram(program);
        }
        programs.clear();
    };
    // Fills the folder, and starts the driver's compiler once, which every later build shares.
    buildAll();
    deleteAll();
    double heap = 0.0;
    for (auto _ : state)
    {
        const double before = HeapMegabytes();
        buildAll();
        glFinish();
        heap = HeapMegabytes() - before;
        state.PauseTiming();
        deleteAll();
        state.ResumeTiming();
    }
    state.counters["heapMB"] = heap;
    std::error_code error;
    std::filesystem::remove_all(folder, error);
}
BENCHMARK(BM_BuildEveryProgram)->ArgName("cache")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace fr

BENCHMARK_MAIN();
