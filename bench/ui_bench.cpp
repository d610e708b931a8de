/*
 * Times the UI toolkit on one crowded screen, first as whole engine frames and then as its layout
 * and draw-list passes called on their own. Each benchmark builds a fresh ButtonScreen before its
 * timing loop, so creating the objects is not part of the result. The draw-call and vertex
 * counters are read after the loop and describe the last pass, not a sum over the iterations.
 */
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSystem.h"

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace fr
{
namespace
{

// A screen of 1,000 labelled buttons in a grid on a 1080x1920 window, every one of them visible.
struct ButtonScreen
{
    Engine engine;
    // Both references are initialised from engine, so engine must stay declared above them.
    Input& input = engine.AddModule<Input>();
    UiSystem& ui = engine.AddModule<UiSystem>();
    std::vector<Text*> labels;

    ButtonScreen()
    {
        input.SetDisplaySize({1080, 1920});
        SceneObject& root = engine.GetScenes().CreateObject("Canvas");
        UiFactory::AddCanvas(root);
        SceneObject& gridObject = root.CreateChild("Grid");
        RectNode::Of(gridObject).SetFill();
        auto& grid = gridObject.AddComponent<GridLayoutGroup>();
        // At one canvas unit per pixel, 1060 units between the paddings hold 19 columns of 50 with
        // gaps of 4, so 1000 cells need 53 rows, 1712 high with padding, within the 1920.
        grid.SetCellSize({50, 28});
        grid.SetSpacing({4, 4});
        grid.SetPadding({10, 10, 10, 10});
        for (int i = 0; i < 1000; ++i)
        {
            Button& button = UiFactory::CreateButton(gridObject, "Button", std::to_string(i), {50, 28});
            // Multiples of 7 are disabled, 143 of the 1000, so both button states are drawn.
            button.SetIsInteractable(i % 7 != 0);
            // Relies on CreateButton making the label the first child; the pointers are used later
            // without a null check.
            labels.push_back(button.GetObject().GetChild(0).GetComponent<Text>());
        }
        // Two frames before timing keep first-time work out of the measurements.
        engine.RunFrames(2, 1.0f / 60.0f);
    }
};

// A whole frame of the toolkit: pointer routing, layout, draw lists for the renderer.
void BM_ThousandButtonsFrame(benchmark::State& state)
{
    ButtonScreen screen;
    for (auto _ : state)
    {
        screen.engine.Frame(1.0f / 60.0f);
    }
    state.counters["draw_calls"] = screen.ui.GetDrawCallCount();
    state.counters["vertices"] = static_cast<double>(screen.ui.GetLayers()[0].drawList.vertices.size());
}
BENCHMARK(BM_ThousandButtonsFrame)->Unit(benchmark::kMillisecond);

// The same with every label changing each frame (a count-up on every button).
void BM_ThousandButtonsFrameChangingLabels(benchmark::State& state)
{
    ButtonScreen screen;
    int frame = 0;
    for (auto _ : state)
    {
        ++frame;
        for (std::size_t i = 0; i < screen.labels.size(); ++i)
        {
            // Neighbouring frames give each label a different number: label 999 shows 0 in frame 1
            // and 1 in frame 2.
            screen.labels[i]->SetText(std::to_string((frame + static_cast<int>(i)) % 1000));
        }
        screen.engine.Frame(1.0f / 60.0f);
    }
    state.counters["draw_calls"] = screen.ui.GetDrawCallCount();
}
BENCHMARK(BM_ThousandButtonsFrameChangingLabels)->Unit(benchmark::kMillisecond);

// Layout alone, and draw-list building alone.
void BM_ThousandButtonsLayout(benchmark::State& state)
{
    ButtonScreen screen;
    for (auto _ : state)
    {
        // Nothing changes between iterations, so this times settling a screen that is already laid
        // out.
        screen.ui.SettleLayout(screen.engine);
    }
}
BENCHMARK(BM_ThousandButtonsLayout)->Unit(benchmark::kMillisecond);

void BM_ThousandButtonsDrawLists(benchmark::State& state)
{
    ButtonScreen screen;
    for (auto _ : state)
    {
        screen.ui.BuildDrawLists();
    }
    state.counters["draw_calls"] = screen.ui.GetDrawCallCount();
}
BENCHMARK(BM_ThousandButtonsDrawLists)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace fr

BENCHMARK_MAIN();
