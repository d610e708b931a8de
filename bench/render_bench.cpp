/*
 * Measures whole engine frames over a generated road course, drawn through a headless window. A
 * centre line of points is computed first; the road pieces, coins, smoke and camera are all placed
 * from it, so they stay aligned. Each frame moves the smoke and camera a fixed distance along that
 * line, runs the engine for a fixed time step and waits for the renderer to finish. A warm-up runs
 * before the timed loop, and the results are reported as a median time plus the renderer's own
 * counts.
 */
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/StaticBatcher.h"
#include "engine/scene/SceneManager.h"
#include "engine/window/Window.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <vector>

namespace fr
{
namespace
{

constexpr int PieceCount = 30;
constexpr float PieceLength = 40.0f;

// The near end of a piece and its heading in degrees; the piece extends PieceLength along its
// local z from here.
struct CoursePoint
{
    Vec3 position;
    float yaw;
};

// The centre line: 30 straight pieces that turn a little at every joint.
std::vector<CoursePoint> CentreLine()
{
    std::vector<CoursePoint> points;
    Vec3 at{0.0f};
    float yaw = 0.0f;
    for (int i = 0; i < PieceCount; ++i)
    {
        // Stored before advancing, so each point is the start of its piece. The first joint adds
        // 12 * sin(0) = 0, so pieces 0 and 1 both have yaw 0 and piece 2, starting at z = 80, is
        // the first turned one, by about 7.7 degrees.
        points.push_back({at, yaw});
        at += EulerToQuat(0.0f, yaw, 0.0f) * Vec3{0.0f, 0.0f, PieceLength};
        yaw += 12.0f * std::sin(static_cast<float>(i) * 0.7f);
    }
    return points;
}

std::shared_ptr<Mesh> RoadMesh()
{
    // A 12 m wide road in 16 x 40 quads, shaded across so its lanes read.
    auto mesh = std::make_shared<Mesh>();
    constexpr int Across = 16;
    constexpr int Along = 40;
    for (int z = 0; z <= Along; ++z)
    {
        for (int x = 0; x <= Across; ++x)
        {
            const float u = static_cast<float>(x) / Across;
            // x runs from -6 to 6 and z from 0 to 40, so the mesh starts at the piece's origin and
            // meets the next one at the joint.
            mesh->positions.push_back(
                {(u - 0.5f) * 12.0f, 0.0f, static_cast<float>(z) / Along * PieceLength});
            mesh->normals.push_back(Axis::Up);
            const float shade = 0.35f + 0.1f * std::abs(u - 0.5f);
            mesh->colors.push_back({shade, shade, shade + 0.05f});
            // v grows by one per row and reaches 40, so it counts rows and is not normalised as u
            // is.
            mesh->uvs.push_back({u, static_cast<float>(z)});
        }
    }
    for (std::uint32_t z = 0; z < Along; ++z)
    {
        for (std::uint32_t x = 0; x < Across; ++x)
        {
            // Rows hold Across + 1 = 17 vertices, one more than the quads. For z = 1, x = 2, a is
            // 19 and b, one row on, is 36, giving triangles 19, 36, 37 and 19, 37, 20. Both wind
            // so that their cross product points up, in agreement with the normals.
            const std::uint32_t a = z * (Across + 1) + x;
            const std::uint32_t b = a + Across + 1;
            mesh->indices.insert(mesh->indices.end(), {a, b, b + 1, a, b + 1, a + 1});
        }
    }
    mesh->Commit();
    return mesh;
}

// A rail of short boxes along one edge.
std::shared_ptr<Mesh> RailMesh(int count, float side, float height, float width)
{
    auto mesh = std::make_shared<Mesh>();
    // The segments divide the piece evenly, 2 m each for a count of 20 and 4 m for 10, so count
    // must be above zero.
    const auto segment = MeshPrimitives::CreateBox({width, height, PieceLength / static_cast<float>(count)});
    for (int i = 0; i < count; ++i)
    {
        // The half step puts each segment at the middle of its share: 1, 3, 5 and so on to 39 m
        // for a count of 20.
        mesh->Append(*segment,
                     Compose({side, height * 0.5f,
                              (static_cast<float>(i) + 0.5f) * PieceLength / static_cast<float>(count)},
                             QuatIdentity, Vec3{1.0f}));
    }
    return mesh;
}

// The city far below: glowing blocks under each piece.
std::shared_ptr<Mesh> CityMesh(int seed)
{
    auto mesh = std::make_shared<Mesh>();
    const auto block = MeshPrimitives::CreateBox(Vec3{1.0f}, {1.0f, 0.85f, 0.4f});
    for (int i = 0; i < 80; ++i)
    {
        // 37 and 53 share no factor with 80, so over the 80 blocks a and b each take every step of
        // 1/80 once: scattered, yet identical on every run. With seed 0, block 1 gets a = 0.4625
        // and b = 0.6625, which places it at x = -4.5, y = -54.7, z = 26.5.
        const float a = static_cast<float>((i * 37 + seed * 11) % 80) / 80.0f;
        const float b = static_cast<float>((i * 53 + seed * 7) % 80) / 80.0f;
        mesh->Append(*block, Compose({(a - 0.5f) * 120.0f, -60.0f + b * 8.0f, b * PieceLength}, QuatIdentity,
                                     {2.0f, 1.0f + a * 6.0f, 2.0f}));
    }
    return mesh;
}

// What the build step hands to the frame loop. The pointers are borrowed from the engine, which
// must outlive them, and triangles counts the meshes as submitted, without sky or smoke.
struct CourseScene
{
    std::vector<CoursePoint> line = CentreLine();
    Renderer* renderer = nullptr;
    Camera* camera = nullptr;
    ParticleSystem* smoke = nullptr;
    int triangles = 0;
};

void BuildCourse(Engine& engine, CourseScene& scene)
{
    auto& settings = engine.AddModule<RenderSettings>();
    SkyGradient sky;
    sky.top = {0.05f, 0.05f, 0.2f};
    sky.horizon = {0.5f, 0.3f, 0.6f};
    sky.starDensity = 0.5f;
    settings.SetSkyMaterial(CreateSkyMaterial(sky));
    settings.SetFogColor({0.5f, 0.3f, 0.6f});
    settings.SetFogDensity(0.004f);

    auto road = std::make_shared<Material>(Material::EnShader::Glossy);
    road->SetName("Road");
    // One byte per channel, four channels, 16 x 16 texels on six faces: 6,144 bytes, all of the
    // same grey.
    std::vector<std::uint8_t> cube(16 * 16 * 6 * 4, 180);
    road->SetTexture("_Cube", Texture::CreateCube(16, std::move(cube)));
    auto guide = std::make_shared<Material>(Material::EnShader::Glossy, Color4{1.0f, 0.2f, 0.7f});
    guide->SetName("Guide");
    auto wall = std::make_shared<Material>(Material::EnShader::LitVertexColor, Color4{0.6f, 0.7f, 0.9f});
    wall->SetName("Wall");
    auto city = std::make_shared<Material>(Material::EnShader::Unlit);
    city->SetName("City");

    // The road mesh is built once and shared by all pieces, while rails and city blocks are built
    // anew for each piece.
    const auto roadMesh = RoadMesh();
    SceneObject& course = engine.GetScenes().CreateObject("Course");
    for (int i = 0; i < PieceCount; ++i)
    {
        const CoursePoint& point = scene.line[static_cast<std::size_t>(i)];
        SceneObject& piece = course.CreateChild("Piece");
        piece.GetNode().SetPlacement(point.position, EulerToQuat(0.0f, point.yaw, 0.0f));
        const auto add = [&](std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material)
        {
            // Counted before the mesh is moved into its renderer, since the pointer is empty after
            // that.
            scene.triangles += mesh->GetTriangleCount();
            piece.CreateChild("Part")
                .AddComponent<MeshRenderer>(std::move(mesh), std::move(material))
                .SetIsStatic(true);
        };
        add(roadMesh, road);
        add(RailMesh(20, -6.2f, 0.3f, 0.3f), guide);
        add(RailMesh(20, 6.2f, 0.3f, 0.3f), guide);
        add(RailMesh(10, -6.8f, 1.2f, 0.2f), wall);
        add(RailMesh(10, 6.8f, 1.2f, 0.2f), wall);
        add(CityMesh(i), city);
    }
    StaticBatcher::Options options;
    options.blockSize = 300.0f;
    // Combined only once every piece is in place, because it works on the whole course tree.
    StaticBatcher::Combine(course, options);

    // 200 coins down the middle of the road, all one mesh and material.
    auto gold = std::make_shared<Material>(Material::EnShader::LitVertexColor, Color4{1.0f, 0.8f, 0.1f});
    const auto coin = MeshPrimitives::CreateCylinder(0.6f, 0.15f, 16);
    for (int i = 0; i < 200; ++i)
    {
        const float along = static_cast<float>(i) * 6.0f;
        // A coin 60 m along falls on piece 1, 20 m from its start. The last one, at 1,194 m, is on
        // piece 29, and the clamp holds the index there if the coins are ever made to run past the
        // end.
        const auto piece =
            static_cast<std::size_t>(std::min(static_cast<int>(along / PieceLength), PieceCount - 1));
        const CoursePoint& point = scene.line[piece];
        const Quat heading = EulerToQuat(0.0f, point.yaw, 0.0f);
        SceneObject& object = engine.GetScenes().CreateObject("Coin");
        object.GetNode().SetPlacement(
            point.position + heading * Vec3{0.0f, 1.0f, along - PieceLength * static_cast<float>(piece)},
            heading * EulerToQuat(0.0f, 0.0f, 90.0f));
        object.AddComponent<MeshRenderer>(coin, gold);
        scene.triangles += coin->GetTriangleCount();
    }

    // Tyre smoke: 500 particles alive at any time.
    ParticleSystem::Settings smoke;
    // 250 a second, each living exactly 2 s, balance at 500, which is also the cap. The fixed seed
    // makes the smoke repeatable.
    smoke.emissionRate = 250.0f;
    smoke.startLifetime = {2.0f, 2.0f};
    smoke.startSpeed = {0.5f, 2.0f};
    smoke.startSize = {0.3f, 0.9f};
    smoke.startColor = {0.9f, 0.9f, 0.9f, 0.5f};
    smoke.startColorMax = smoke.startColor;
    smoke.maxParticles = 500;
    smoke.randomSeed = 1;
    scene.smoke = &engine.GetScenes().CreateObject("Smoke").AddComponent<ParticleSystem>(smoke);

    scene.camera = &engine.GetScenes().CreateObject("Main Camera").AddComponent<Camera>();
    // The fog has swallowed everything past 500 m.
    scene.camera->SetClipPlanes(0.3f, 500.0f);
}

// The camera drives down the course behind the smoke, as in play.
void Place(CourseScene& scene, float distance)
{
    const float total = PieceLength * static_cast<float>(PieceCount - 1);
    // Wraps at 1,160 m, the start of the last piece, so a piece always lies ahead of the camera. A
    // distance of 100 gives piece 2, 20 m in.
    distance = std::fmod(distance, total);
    const auto piece = static_cast<std::size_t>(distance / PieceLength);
    const CoursePoint& point = scene.line[piece];
    const Quat heading = EulerToQuat(0.0f, point.yaw, 0.0f);
    const Vec3 car =
        point.position + heading * Vec3{0.0f, 0.5f, distance - PieceLength * static_cast<float>(piece)};
    scene.smoke->GetNode().SetPosition(car);
    scene.camera->GetNode().SetPlacement(car + heading * Vec3{0.0f, 3.5f, -8.0f},
                                         heading * EulerToQuat(12.0f, 0.0f, 0.0f));
}

void CourseFrame(benchmark::State& state)
{
    Engine engine;
    WindowSettings windowSettings;
    windowSettings.isHeadless = true;
    // With vsync on, the display's refresh rate could set the frame time.
    windowSettings.isVsync = false;
    auto& window = engine.AddModule<Window>(windowSettings);
    engine.AddModule<Input>();
    CourseScene scene;
    BuildCourse(engine, scene);
    scene.renderer = &engine.AddModule<Renderer>(&window);
    if (!scene.renderer->IsDrawing())
    {
        state.SkipWithError("no GL context");
        return;
    }
    // Settle: uploads, and the smoke reaches its 500 particles.
    float distance = 0.0f;
    // 150 frames are 2.5 s, longer than a particle's 2 s life, and carry the camera 60 m.
    for (int i = 0; i < 150; ++i)
    {
        Place(scene, distance += 0.4f);
        engine.Frame(1.0f / 60.0f);
    }
    // Work left over from the warm-up must not fall into the first sample.
    scene.renderer->Finish();

    std::vector<double> milliseconds;
    RenderStats last;
    int mostDrawCalls = 0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        Place(scene, distance += 0.4f);
        engine.Frame(1.0f / 60.0f);
        // Inside the timed span, so the drawing it waits for counts towards the frame.
        scene.renderer->Finish();
        milliseconds.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        last = scene.renderer->GetStats();
        mostDrawCalls = std::max(mostDrawCalls, last.drawCalls);
    }
    std::sort(milliseconds.begin(), milliseconds.end());
    // Sorted after the loop, outside the timing. For 600 samples this takes index 300, the upper
    // of the two middle values.
    state.counters["median_ms"] = milliseconds[milliseconds.size() / 2];
    state.counters["max_draw_calls"] = mostDrawCalls;
    state.counters["drawn_triangles"] = static_cast<double>(last.triangles);
    state.counters["scene_triangles"] = scene.triangles;
    state.counters["particles"] = last.particles;
}
// A fixed count makes every run cover the same stretch: 600 frames of 0.4 m, from 60 m to 300 m.
BENCHMARK(CourseFrame)->Unit(benchmark::kMillisecond)->Iterations(600);

} // namespace
} // namespace fr

BENCHMARK_MAIN();
