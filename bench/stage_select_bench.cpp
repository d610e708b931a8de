#include "app/GameSession.h"
#include "app/InputScriptPlayer.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/UiSystem.h"
#include "game/data/GameParam.h"
#include "game/menus/ButtonGroupControl.h"
#include "game/menus/StageSelectControl.h"
#include "game/menus/TitleSceneCtrl.h"
#include "game/replay/BestRuns.h"
#include "game/replay/ReplayFile.h"
#include "platform/FileReplayStore.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

namespace fr
{
namespace
{

using Clock = std::chrono::steady_clock;
constexpr float c_Delta = 1.0f / 60.0f;
constexpr double c_BudgetMs = 1000.0 / 30.0;

double MillisecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The whole game on its title, headless at 60 frames a second, every stage reached. Rows are
// made against the wall clock, as on a player's machine.
struct Game
{
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "fr-bench-stage-select";
    std::unique_ptr<GameSession> session;

    // With a best run of 2000 physics steps (40 s, the finger moving every step) for every stage.
    explicit Game(bool hasBestRuns = false)
    {
        std::filesystem::remove_all(folder);
        if (hasBestRuns)
        {
            RunRecord run;
            run.isGoal = true;
            run.raceTime = 40.0f;
            for (int step = 0; step < 2000; ++step)
            {
                run.fingers.push_back({true, {270.0f + static_cast<float>(step % 97), 300.0f}});
                if (step % RunRecord::c_PoseStride == 0)
                {
                    run.poses.push_back({{0.0f, 0.6f, static_cast<float>(step) * 0.6f}, QuatIdentity});
                }
            }
            FileReplayStore store(folder);
            for (int stage = 1; stage <= 1000; ++stage)
            {
                run.stage = stage;
                store.Write(BestRuns::FileName(stage, BestRuns::EnSlot::Clear), ReplayFile::Write(run));
            }
        }
        StartSession();
    }
    // A new session on the same data folder, as a later start of the game.
    void StartSession()
    {
        session.reset();
        GameSessionSettings settings;
        settings.isHeadless = true;
        settings.isDrawing = false;
        settings.fixedDelta = c_Delta;
        settings.dataDirectory = folder;
        settings.language = "en";
        session = std::make_unique<GameSession>(settings);
        session->Start();
        session->Frames(10);
        GameParam::Instance(session->GetEngine()).GetProgress().ReachStage(1000);
    }
    ~Game()
    {
        session.reset();
        std::filesystem::remove_all(folder);
    }

    Input& GetInput() { return session->GetInput(); }
    UiSystem& GetUi() { return *session->GetEngine().GetModule<UiSystem>(); }
    StageSelectControl* GetScreen()
    {
        SceneObject* title = session->GetEngine().GetScenes().FindObject("Title", true);
        SceneObject* menu = title->GetComponent<TitleSceneCtrl>()->GetStageSelectMenu();
        return menu != nullptr ? menu->GetComponent<StageSelectControl>() : nullptr;
    }
    // Presses the named button; the frame that releases it is left to the caller.
    Vec2 Press(const std::string& name)
    {
        const Vec2 centre = InputScriptPlayer::FindButtonCentre(*session, name).value_or(Vec2(0.0f));
        GetInput().FeedPointerDown(centre);
        session->Frames(1);
        GetInput().FeedPointerUp(centre);
        return centre;
    }
    void Click(const std::string& name)
    {
        Press(name);
        session->Frames(1);
    }
    // A frame as the player sees it: the frame, then the screen's draw lists.
    void DrawnFrame()
    {
        session->Frames(1);
        GetUi().BuildDrawLists();
    }
};

// STAGES tapped: the frame that opens the screen (its copy and the first slice of rows), then
// every frame until all 200 rows exist, each against the budget of 1/30 s.
// Arg: every stage has a best run, whose times the buttons read from the files as they are made.
void BM_StageSelectOpening(benchmark::State& state)
{
    Game game(state.range(0) != 0);
    double firstFrame = 0.0;
    double slowestSlice = 0.0;
    double slices = 0.0;
    double sliceFrames = 0.0;
    for (auto _ : state)
    {
        game.Press("StageButton");
        const Clock::time_point start = Clock::now();
        game.session->Frames(1);
        const double opening = MillisecondsSince(start);
        StageSelectControl& screen = *game.GetScreen();
        double total = opening;
        int frames = 1;
        while (screen.GetCreateLoopCount() < screen.PropTotalButtonGroupCount())
        {
            const Clock::time_point sliceStart = Clock::now();
            game.session->Frames(1);
            const double slice = MillisecondsSince(sliceStart);
            slowestSlice = std::max(slowestSlice, slice);
            slices += slice;
            sliceFrames += 1.0;
            total += slice;
            ++frames;
        }
        firstFrame += opening;
        state.SetIterationTime(total / 1000.0);
        state.counters["frames_to_make_rows"] = frames;
        state.PauseTiming();
        game.Click("ReturnButton");
        game.session->Frames(2);
        state.ResumeTiming();
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["first_frame_ms"] = firstFrame / iterations;
    state.counters["later_slice_ms_mean"] = sliceFrames > 0.0 ? slices / sliceFrames : 0.0;
    state.counters["later_slice_ms_max"] = slowestSlice;
    state.counters["budget_ms"] = c_BudgetMs;
}
BENCHMARK(BM_StageSelectOpening)
    ->ArgName("bestRuns")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

// STAGES tapped in a new session, the first opening a player meets after starting the game: as
// above, but the times come from the index the session before left (Arg 1).
void BM_StageSelectFirstOpening(benchmark::State& state)
{
    Game game(state.range(0) != 0);
    // The session that reads every replay once and indexes their times.
    game.Click("StageButton");
    game.session->Frames(20);
    for (auto _ : state)
    {
        state.PauseTiming();
        game.StartSession();
        game.Press("StageButton");
        state.ResumeTiming();
        const Clock::time_point start = Clock::now();
        game.session->Frames(1);
        int frames = 1;
        StageSelectControl& screen = *game.GetScreen();
        while (screen.GetCreateLoopCount() < screen.PropTotalButtonGroupCount())
        {
            game.session->Frames(1);
            ++frames;
        }
        state.SetIterationTime(MillisecondsSince(start) / 1000.0);
        state.counters["frames_to_make_rows"] = frames;
    }
}
BENCHMARK(BM_StageSelectFirstOpening)
    ->ArgName("bestRuns")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

// A group chosen: the frame that shows the stage view.
void BM_StageSelectShowingAGroup(benchmark::State& state)
{
    Game game;
    for (auto _ : state)
    {
        state.PauseTiming();
        game.Click("StageButton");
        StageSelectControl& screen = *game.GetScreen();
        while (screen.GetCreateLoopCount() < screen.PropTotalButtonGroupCount())
        {
            game.session->Frames(1);
        }
        game.Press("LevelButton4");
        state.ResumeTiming();
        game.DrawnFrame();
        game.DrawnFrame();
        state.PauseTiming();
        game.Click("ReturnButton");
        game.Click("ReturnButton");
        game.session->Frames(2);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StageSelectShowingAGroup)->Unit(benchmark::kMillisecond)->Iterations(20);

// The stage view standing still, and swiped back and forth across its pages: one drawn frame an
// iteration, with the draw calls and the rows whose buttons are out.
void StageViewFrames(benchmark::State& state, bool isSwiping)
{
    Game game;
    game.Click("StageButton");
    StageSelectControl& screen = *game.GetScreen();
    while (screen.GetCreateLoopCount() < screen.PropTotalButtonGroupCount())
    {
        game.session->Frames(1);
    }
    game.Click("LevelButton4");
    game.session->Frames(30);
    const Vec2 centre{270.0f, 560.0f};
    int frame = 0;
    int shownRows = 0;
    int drawCalls = 0;
    if (isSwiping)
    {
        game.GetInput().FeedPointerDown(centre);
    }
    for (auto _ : state)
    {
        if (isSwiping)
        {
            // Half a second one way, half a second back, finger held all along.
            const float phase = static_cast<float>(frame++ % 60) / 30.0f;
            const float offset = (phase < 1.0f ? phase : 2.0f - phase) * 200.0f;
            game.GetInput().FeedPointerMove(centre - Vec2(offset, 0.0f));
        }
        game.DrawnFrame();
        int shown = 0;
        for (const Ref<ButtonGroupControl>& row : screen.GetButtonGroups())
        {
            shown += row->GetObject().GetChild(0).IsActiveSelf() ? 1 : 0;
        }
        shownRows = std::max(shownRows, shown);
        drawCalls = std::max(drawCalls, game.GetUi().GetDrawCallCount());
    }
    state.counters["draw_calls_max"] = drawCalls;
    state.counters["shown_rows_max"] = shownRows;
    state.counters["rows"] = static_cast<double>(screen.GetButtonGroups().size());
}

void BM_StageViewStill(benchmark::State& state)
{
    StageViewFrames(state, false);
}
BENCHMARK(BM_StageViewStill)->Unit(benchmark::kMillisecond);

void BM_StageViewSwiping(benchmark::State& state)
{
    StageViewFrames(state, true);
}
BENCHMARK(BM_StageViewSwiping)->Unit(benchmark::kMillisecond);

// The title on its own, for comparison.
void BM_TitleFrame(benchmark::State& state)
{
    Game game;
    for (auto _ : state)
    {
        game.DrawnFrame();
    }
    state.counters["draw_calls"] = game.GetUi().GetDrawCallCount();
}
BENCHMARK(BM_TitleFrame)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace fr

BENCHMARK_MAIN();
