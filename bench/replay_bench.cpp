// The cost of best runs: a whole game frame with the ghost and without it, headless and drawn
// offscreen, over the 30-piece stage 24 driven by its recorded best run; the size of that replay
// file, and writing and reading it.
#include "app/GameSession.h"
#include "app/InputScriptPlayer.h"
#include "app/ReplayScript.h"
#include "content/vehicle/CourseDriver.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"
#include "game/course/CourseGenerator.h"
#include "game/data/GameParam.h"
#include "game/replay/BestRuns.h"
#include "game/replay/ReplayFile.h"
#include "game/vehicle/PlayerCtrl.h"
#include "game/vehicle/RunRecorder.h"
#include "platform/FileReplayStore.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <unistd.h>

namespace fr
{
namespace
{

// One recorded run feeds the benchmarks here. The first call to Best() plays the stage with the
// course bot in a real session, then keeps the run in memory and its data folder on disk until the
// process exits. The frame benchmark turns that run into an input script and plays it in fresh
// sessions on copies of the folder, while the others push, write or read the same record. Sessions
// advance by a fixed step, so the timings vary the cost of a frame and not the length of game time
// it covers.
constexpr int c_Stage = 24;
constexpr float c_Delta = 0.02f;

std::filesystem::path Folder(const char* name)
{
    // The process id keeps two benchmark processes apart, and the name keeps the folders of one
    // process apart, so deleting one leaves the others alone.
    return std::filesystem::temp_directory_path() /
           ("fr-replay-bench-" + std::to_string(getpid()) + "-" + name);
}

GameSessionSettings Settings(const std::filesystem::path& folder, bool isDrawing)
{
    GameSessionSettings settings;
    settings.isHeadless = true;
    settings.isDrawing = isDrawing;
    settings.fixedDelta = c_Delta;
    settings.dataDirectory = folder;
    settings.stage = c_Stage;
    return settings;
}

// Needs a scene that holds the Player object with its recorder, since both lookups are
// dereferenced unchecked.
RunRecorder& Recorder(GameSession& session)
{
    return *session.GetEngine().GetScenes().FindObject("Player", true)->GetComponent<RunRecorder>();
}

const char* c_Opening = "0.20 click StartButton\n0.40 click GameStartButton\n";

// The course bot's clear of the stage, kept as the stage's best in a folder of its own.
struct BestRun
{
    std::filesystem::path folder = Folder("best");
    RunRecord run;
    std::uintmax_t fileBytes = 0;

    BestRun()
    {
        std::filesystem::remove_all(folder);
        GameSession session(Settings(folder, false));
        session.Start();
        InputScriptPlayer opening(*InputScript::Parse(c_Opening));
        Engine& engine = session.GetEngine();
        // At 0.02 s a frame this is about 30 frames, which leaves some 0.2 s after the second
        // click before the player is looked up.
        while (engine.GetTime().GameTime() < 0.6)
        {
            opening.RunDue(session);
            session.Frames(1);
        }
        SceneManager& scenes = engine.GetScenes();
        const PlayerCtrl& player = *scenes.FindObject("Player", true)->GetComponent<PlayerCtrl>();
        CourseDriver bot(
            session.GetInput(), player,
            CourseDriver::RacingLineOf(*session.GetCourseKit(),
                                       *scenes.FindObjectOfType<CourseGenerator>()->GetCourse(),
                                       *GameParam::Instance(session.GetEngine()).GetCurrentCourseSetting()));
        // The limit on game time ends a run that never finishes, after roughly 10,000 frames.
        while (!Recorder(session).IsFinished() && engine.GetTime().GameTime() < 200.0)
        {
            // The bot acts before the frame, so that frame already sees its input.
            bot.Drive();
            session.Frames(1);
        }
        // Kept by value because the session, and the recorder with it, ends with this constructor.
        run = Recorder(session).GetRun();
        fileBytes = std::filesystem::file_size(folder / FileReplayStore::FolderName /
                                               BestRuns::FileName(c_Stage, BestRuns::EnSlot::Clear));
    }
    ~BestRun() { std::filesystem::remove_all(folder); }
};

BestRun& Best()
{
    // Built once, on first use, and destroyed at exit, which is when the folder is deleted.
    static BestRun best;
    return best;
}

// Args: ghost on, drawn.
void BM_ReplayedRunFrame(benchmark::State& state)
{
    const bool isGhostOn = state.range(0) != 0;
    const bool isDrawing = state.range(1) != 0;
    BestRun& best = Best();
    if (!best.run.isGoal)
    {
        state.SkipWithError("the course bot did not clear the stage");
        return;
    }
    const Result<std::string> made = ReplayScript::FromRun(best.run);
    if (!made)
    {
        state.SkipWithError(made.GetError().c_str());
        return;
    }
    const std::string& script = *made;
    const std::filesystem::path folder = Folder("play");
    long frames = 0;
    double seconds = 0.0;
    for (auto _ : state)
    {
        state.PauseTiming();
        // The old copy has to go first: a plain recursive copy reports an error on files that
        // already exist. A fresh copy also keeps what one iteration saves out of the next.
        std::filesystem::remove_all(folder);
        std::filesystem::copy(best.folder, folder, std::filesystem::copy_options::recursive);
        {
            // The inner scope destroys the session while timing is still paused, so neither
            // start-up nor teardown is counted.
            GameSession session(Settings(folder, isDrawing));
            if (isDrawing && (session.GetRenderer() == nullptr || !session.GetRenderer()->IsDrawing()))
            {
                state.SkipWithError("no GL context");
                break;
            }
            session.GetEngine().SetIsRenderingEnabled(isDrawing);
            session.Start();
            InputScriptPlayer player(*InputScript::Parse(script));
            player.RunDue(session);
            session.Frames(1);
            GameParam::Instance(session.GetEngine()).GetBestRuns().SetIsGhostOn(isGhostOn);
            state.ResumeTiming();
            const auto start = std::chrono::steady_clock::now();
            // Due input is fed before the frame it belongs to. The loop ends when the run finishes
            // or when RunDue returns false.
            while (!Recorder(session).IsFinished() && player.RunDue(session))
            {
                session.Frames(1);
                ++frames;
            }
            seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    std::filesystem::remove_all(folder);
    // Both sums span all iterations: 6,000 frames in 12 s over 3 iterations give 2 ms per frame
    // and 2,000 frames per iteration. With no frames, as after a skip, the result is 0.
    state.counters["ms_per_frame"] = frames > 0 ? seconds * 1000.0 / static_cast<double>(frames) : 0.0;
    state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
}
// The arguments are ghost, then drawn, so comparing {0, 0} with {1, 0} gives the ghost's cost
// without drawing. Iterations are fixed at 3 because one is a whole run.
BENCHMARK(BM_ReplayedRunFrame)
    ->ArgNames({"ghost", "drawn"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

// One physics step's record, as the recorder keeps it, over a whole run of steps.
void BM_RecordRunSteps(benchmark::State& state)
{
    const RunRecord& best = Best().run;
    for (auto _ : state)
    {
        RunRecord run;
        // Room for 8192 steps, about 164 s at 0.02 s each, so that shorter runs never reallocate
        // while being timed.
        run.fingers.reserve(8192);
        run.poses.reserve(8192);
        for (std::size_t i = 0; i < best.fingers.size(); ++i)
        {
            run.fingers.push_back(best.fingers[i]);
            run.poses.push_back(best.poses[i]);
        }
        benchmark::DoNotOptimize(run.poses.data());
    }
    state.counters["steps"] = static_cast<double>(best.fingers.size());
    // The two flags turn the step count into time per step, in seconds: 2,000 steps in 10 µs give
    // 5e-9, printed as 5n.
    state.counters["ns_per_step"] =
        benchmark::Counter(static_cast<double>(best.fingers.size()),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RecordRunSteps)->Unit(benchmark::kMicrosecond);

void BM_WriteReplayFile(benchmark::State& state)
{
    const std::filesystem::path folder = Folder("write");
    FileReplayStore store(folder);
    for (auto _ : state)
    {
        store.Write("bench.replay", ReplayFile::Write(Best().run));
    }
    // This is the size of the file the bot's session saved, not of bench.replay.
    state.counters["replay_bytes"] = static_cast<double>(Best().fileBytes);
    state.counters["steps"] = static_cast<double>(Best().run.fingers.size());
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_WriteReplayFile)->Unit(benchmark::kMillisecond);

void BM_ReadReplayFile(benchmark::State& state)
{
    // Calling Best() here keeps the bot's run out of the timed loop. The store takes the data
    // folder itself; the replays lie in a subfolder of it.
    FileReplayStore store(Best().folder);
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(
            ReplayFile::Read(*store.Read(BestRuns::FileName(c_Stage, BestRuns::EnSlot::Clear))));
    }
}
BENCHMARK(BM_ReadReplayFile)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace fr

BENCHMARK_MAIN();
