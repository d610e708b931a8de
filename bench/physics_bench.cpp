// The physics load of one run: a car driven along a long triangle-mesh course past coins.

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/SceneManager.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>

namespace fr
{
namespace
{

constexpr int CourseColumns = 10;
constexpr int CourseRows = 1000; // 10 x 1000 cells of two triangles: 20,000 triangles
constexpr int CoinCount = 200;
constexpr int Steps = 3000;
constexpr float Speed = 15.0f;

class DriveHook : public Component
{
public:
    explicit DriveHook(std::function<void()> onStep) : m_onStep(std::move(onStep)) {}
    void OnFixedUpdate() override { m_onStep(); }

private:
    std::function<void()> m_onStep;
};

// A road ten units wide along +Z with gentle rises and dips.
std::shared_ptr<TriangleMeshData> MakeCourse()
{
    auto mesh = std::make_shared<TriangleMeshData>();
    for (int z = 0; z <= CourseRows; ++z)
    {
        for (int x = 0; x <= CourseColumns; ++x)
        {
            const float height = 0.5f * std::sin(static_cast<float>(z) * 0.05f);
            mesh->vertices.push_back(
                {static_cast<float>(x) - CourseColumns * 0.5f, height, static_cast<float>(z)});
        }
    }
    const auto at = [](int x, int z)
    {
        return static_cast<std::uint32_t>(z * (CourseColumns + 1) + x);
    };
    for (int z = 0; z < CourseRows; ++z)
    {
        for (int x = 0; x < CourseColumns; ++x)
        {
            mesh->indices.insert(mesh->indices.end(), {at(x, z), at(x, z + 1), at(x + 1, z)});
            mesh->indices.insert(mesh->indices.end(), {at(x + 1, z), at(x, z + 1), at(x + 1, z + 1)});
        }
    }
    return mesh;
}

void BuildCourse(SceneManager& scenes)
{
    SceneObject& course = scenes.CreateObject("Course");
    course.SetTag("Ground");
    course.AddComponent<MeshCollider>(MakeCourse());
    for (int i = 0; i < CoinCount; ++i)
    {
        SceneObject& coin = scenes.CreateObject("Coin");
        coin.SetTag("Collectables");
        const float side = (i % 2 == 0) ? -2.5f : 2.5f;
        coin.GetNode().SetPosition({side, 1.0f, 5.0f + static_cast<float>(i / 2) * 9.0f});
        coin.AddComponent<SphereCollider>(0.5f).SetIsTrigger(true);
    }
}

// One run's scene: the course, its coins and the car, built and synced before the clock starts.
struct DriveScene
{
    DriveScene()
    {
        BuildCourse(engine.GetScenes());
        SceneObject& car = engine.GetScenes().CreateObject("Player");
        car.GetNode().SetPosition({0.0f, 1.0f, 1.0f});
        car.AddComponent<BoxCollider>(Vec3(1.0f, 0.5f, 2.0f));
        body = &car.AddComponent<RigidBody>(1.0f);
        physics.SyncWithScene();
    }

    void Drive() const { body->SetVelocity({0.0f, body->GetVelocity().y, Speed}); }

    Engine engine;
    PhysicsWorld& physics = engine.AddModule<PhysicsWorld>();
    RigidBody* body = nullptr;
};

// isThroughEngine: full engine frames with the car's own physics-step hook, as in the game;
// otherwise the world is stepped directly, to show what the simulation alone costs.
void DriveAlongCourse(benchmark::State& state, bool isThroughEngine)
{
    double seconds = 0.0;
    for (auto _ : state)
    {
        state.PauseTiming();
        {
            DriveScene scene;
            if (isThroughEngine)
            {
                scene.body->GetObject().AddComponent<DriveHook>([&scene] { scene.Drive(); });
            }
            state.ResumeTiming();
            const auto start = std::chrono::steady_clock::now();
            if (isThroughEngine)
            {
                scene.engine.RunFrames(Steps, 0.02f);
            }
            else
            {
                for (int i = 0; i < Steps; ++i)
                {
                    scene.Drive();
                    scene.physics.Step(0.02f);
                }
            }
            seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            benchmark::DoNotOptimize(scene.body->GetPosition());
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    state.counters["us_per_step"] = seconds * 1e6 / (static_cast<double>(state.iterations()) * Steps);
}

void BM_DriveAlongCourse(benchmark::State& state)
{
    DriveAlongCourse(state, true);
}
BENCHMARK(BM_DriveAlongCourse)->Unit(benchmark::kMillisecond);

void BM_DriveAlongCourseWorldOnly(benchmark::State& state)
{
    DriveAlongCourse(state, false);
}
BENCHMARK(BM_DriveAlongCourseWorldOnly)->Unit(benchmark::kMillisecond);

// The car's ground probe: every hit down from one unit above the road.
void BM_RaycastAllOnCourse(benchmark::State& state)
{
    Engine engine;
    PhysicsWorld& physics = engine.AddModule<PhysicsWorld>();
    BuildCourse(engine.GetScenes());
    physics.SyncWithScene();
    float z = 0.0f;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(physics.RaycastAll({0.3f, 2.0f, z}, {0.0f, -1.0f, 0.0f}, 2.0f));
        z = z > 990.0f ? 0.0f : z + 0.3f;
    }
}
BENCHMARK(BM_RaycastAllOnCourse);

} // namespace
} // namespace fr

BENCHMARK_MAIN();
