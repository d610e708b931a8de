#include "engine/core/Engine.h"
#include "engine/scene/SceneManager.h"

#include <benchmark/benchmark.h>
#include <string>

namespace fr
{
namespace
{

struct Spinner : Component
{
    float angle = 0.0f;
    void OnUpdate() override { angle += GetTime().DeltaTime(); }
};

// One frame's hook dispatch over 10,000 active objects, reported per component.
void FrameHookDispatch(benchmark::State& state)
{
    Engine engine;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i)
    {
        engine.GetScenes().CreateObject("Object " + std::to_string(i)).AddComponent<Spinner>();
    }
    engine.Frame(0.0f);
    for (auto _ : state)
    {
        engine.Frame(0.0f);
    }
    // Seconds per component per frame, printed with an SI prefix (10n = 10 ns).
    state.counters["per_component"] =
        benchmark::Counter(static_cast<double>(count),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(FrameHookDispatch)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Finding the last of 10,000 objects by name: the worst case of a depth-first search.
void FindObjectByName(benchmark::State& state)
{
    Engine engine;
    for (int i = 0; i < 10000; ++i)
    {
        engine.GetScenes().CreateObject("Object " + std::to_string(i));
    }
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(engine.GetScenes().FindObject("Object 9999"));
    }
}
BENCHMARK(FindObjectByName)->Unit(benchmark::kMicrosecond);

struct Wheel : Component
{
};
struct Body : Component
{
};
struct Paint : Component
{
};

// A wheel's lookup of its car's body through its parents, as the physics does for every wheel
// each step: the wheel holds three other components, its parents two each.
void ComponentInParent(benchmark::State& state)
{
    Engine engine;
    SceneObject& car = engine.GetScenes().CreateObject("Car");
    car.AddComponent<Paint>();
    car.AddComponent<Body>();
    SceneObject& axle = car.CreateChild("Axle");
    axle.AddComponent<Paint>();
    axle.AddComponent<Paint>();
    SceneObject& wheel = axle.CreateChild("Wheel");
    wheel.AddComponent<Paint>();
    wheel.AddComponent<Paint>();
    wheel.AddComponent<Wheel>();
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(wheel.GetComponentInParent<Body>());
    }
}
BENCHMARK(ComponentInParent);

} // namespace
} // namespace fr

BENCHMARK_MAIN();
