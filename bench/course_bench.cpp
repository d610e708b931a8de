#include "BenchContext.h"
#include "content/course/CourseKit.h"
#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "game/course/CourseGenerator.h"
#include "game/data/GameParam.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>

namespace fr
{
namespace
{

// Making all 98 piece templates and the coin at start-up: shapes, meshes, colliders and objects.
void MakeAllTemplates(benchmark::State& state)
{
    for (auto _ : state)
    {
        state.PauseTiming();
        auto engine = std::make_unique<Engine>();
        state.ResumeTiming();
        const CourseKit kit(engine->GetScenes());
        benchmark::DoNotOptimize(kit.GetPieceTemplate(EnCourseParts::ST));
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(MakeAllTemplates)->Unit(benchmark::kMillisecond);

// Builds the course of the given stage once a benchmark iteration, with its colliders entering the
// physics world and its static meshes merged; the old course's removal at the frame's end is not
// counted.
void TimeCourseBuilds(benchmark::State& state, Engine& engine, PhysicsWorld& physics,
                      CourseGenerator& generator)
{
    for (auto _ : state)
    {
        generator.GenerateCourse(false);
        physics.SyncWithScene();
        state.PauseTiming();
        engine.Frame(0.0f);
        state.ResumeTiming();
    }
    int vertices = 0;
    for (const MeshRenderer* renderer : generator.GetCourse()->GetComponentsInChildren<MeshRenderer>())
    {
        vertices += renderer->IsEnabled() && renderer->GetMesh() ? renderer->GetMesh()->GetVertexCount() : 0;
    }
    state.counters["drawn_meshes"] = static_cast<double>(
        std::ranges::count_if(generator.GetCourse()->GetComponentsInChildren<MeshRenderer>(),
                              [](const MeshRenderer* renderer) { return renderer->IsEnabled(); }));
    state.counters["vertices"] = vertices;
    state.counters["colliders"] = physics.GetColliderCount();
}

// GenerateCourse of the thirty-piece starter stage 24. With Arg 1 a second copy of the course stays
// built, so the physics world keeps the pieces' collision shapes between two builds, as it would if
// it kept them for as long as their templates live.
void GenerateThirtyPieceCourse(benchmark::State& state)
{
    Engine engine;
    AddShippedContext(engine);
    GameParam::Instance(engine).SetPlayLevel(24);
    PhysicsWorld& physics = engine.AddModule<PhysicsWorld>();
    engine.AddModule<RenderSettings>();
    const CourseKit kit(engine.GetScenes());
    CourseGenerator& generator = kit.AddCourseGenerator(engine.GetScenes().CreateObject("CourseGenerator"));
    if (state.range(0) == 1)
    {
        kit.AddCourseGenerator(engine.GetScenes().CreateObject("Shape Keeper")).GenerateCourse(false);
    }
    TimeCourseBuilds(state, engine, physics, generator);
}
BENCHMARK(GenerateThirtyPieceCourse)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The heaviest course of the shipped stages: the one whose pieces hold the most coin places, which
// is the most road.
void GenerateLongestCourse(benchmark::State& state)
{
    Engine engine;
    AddShippedContext(engine);
    GameParam& game = GameParam::Instance(engine);
    PhysicsWorld& physics = engine.AddModule<PhysicsWorld>();
    engine.AddModule<RenderSettings>();
    const CourseKit kit(engine.GetScenes());
    CourseGenerator& generator = kit.AddCourseGenerator(engine.GetScenes().CreateObject("CourseGenerator"));
    int longest = 1;
    std::size_t mostCoins = 0;
    for (int stage = 1; stage <= static_cast<int>(game.GetLevelSettings().courses.size()); ++stage)
    {
        game.SetPlayLevel(stage);
        generator.GenerateCourse(false);
        std::size_t coins = 0;
        const SceneObject& course = *generator.GetCourse();
        for (int p = 0; p < course.GetChildCount(); ++p)
        {
            const SceneObject& piece = course.GetChild(p);
            for (int c = 0; c < piece.GetChildCount(); ++c)
            {
                coins += piece.GetChild(c).CompareTag("CollectablesPos") ? 1 : 0;
            }
        }
        if (coins > mostCoins)
        {
            mostCoins = coins;
            longest = stage;
        }
        engine.Frame(0.0f);
    }
    game.SetPlayLevel(longest);
    TimeCourseBuilds(state, engine, physics, generator);
    state.counters["stage"] = longest;
    state.counters["coin_places"] = static_cast<double>(mostCoins);
}
BENCHMARK(GenerateLongestCourse)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace fr
BENCHMARK_MAIN();
