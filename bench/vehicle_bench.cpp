#include "content/vehicle/VehicleObjectBuilder.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/TriangleMeshData.h"
#include "engine/scene/SceneManager.h"
#include "game/data/GameParam.h"
#include "game/data/GameServices.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

namespace fr
{
namespace
{

constexpr int c_PieceMax = 30;
constexpr float c_PieceLength = 24.0f;
constexpr int c_Rows = 48;    // cross-sections along a piece
constexpr int c_Columns = 8;  // quads across the road surface
constexpr float c_HalfWidth = 9.0f;
constexpr float c_Anchor = 270.0f;
constexpr float c_FullLock = 0.25f * 540.0f;

// One piece of road as a triangle mesh: a gently rolling slab with a low kerb on each side,
// c_Rows x (c_Columns + 4) quads, about a thousand triangles like a swept course piece.
std::shared_ptr<TriangleMeshData> MakePieceMesh(int piece)
{
    auto mesh = std::make_shared<TriangleMeshData>();
    const int across = c_Columns + 4;
    for (int row = 0; row <= c_Rows; ++row)
    {
        const float z = c_PieceLength * static_cast<float>(row) / static_cast<float>(c_Rows);
        const float worldZ = static_cast<float>(piece) * c_PieceLength + z;
        const float height = 0.6f * std::sin(worldZ * 0.05f);
        for (int column = 0; column <= across; ++column)
        {
            // Kerb columns step up at both edges.
            const int inner = std::clamp(column - 2, 0, c_Columns);
            float x = -c_HalfWidth + 2.0f * c_HalfWidth * static_cast<float>(inner) / static_cast<float>(c_Columns);
            float y = height;
            if (column < 2 || column > c_Columns + 2)
            {
                x += column < 2 ? -0.4f * static_cast<float>(2 - column) : 0.4f * static_cast<float>(column - c_Columns - 2);
                y += 0.5f;
            }
            mesh->vertices.push_back({x, y, z});
        }
    }
    const auto stride = static_cast<std::uint32_t>(across + 1);
    for (std::uint32_t row = 0; row < static_cast<std::uint32_t>(c_Rows); ++row)
    {
        for (std::uint32_t column = 0; column < static_cast<std::uint32_t>(across); ++column)
        {
            const std::uint32_t a = row * stride + column;
            mesh->indices.insert(mesh->indices.end(), {a, a + stride, a + 1, a + 1, a + stride, a + stride + 1});
        }
    }
    return mesh;
}

// The driving vehicle on a 30-piece road, weaving left and right with hard steering so that the
// skid effects run too. Restarts at the end of the road.
class DrivingRig
{
public:
    DrivingRig() : input(engine.AddModule<Input>())
    {
        engine.AddModule<PhysicsWorld>();
        engine.SetIsRenderingEnabled(false);
        GameServices::Set({});
        GameParam::DestroyInstanceForTests();
        GameParam::Instance().SetIsPause(false);
        input.SetDisplaySize({540.0f, 960.0f});
        engine.GetScenes().CreateScene("Bench Road");
        for (int piece = 0; piece < c_PieceMax; ++piece)
        {
            SceneObject& object = engine.GetScenes().CreateObject("Piece " + std::to_string(piece));
            object.GetNode().SetPosition({0.0f, 0.0f, static_cast<float>(piece) * c_PieceLength});
            object.AddComponent<MeshCollider>(MakePieceMesh(piece));
            triangles += static_cast<int>(MakePieceMesh(piece)->GetTriangleCount());
        }
        VehicleObjectBuilder::Options options;
        options.position = {0.0f, 1.0f, 2.0f};
        options.records = GameParam::Instance().GetLevelSettings().vehicles;
        vehicle = VehicleObjectBuilder::Build(engine.GetScenes(), options);
        Relaunch();
    }
    ~DrivingRig() { GameParam::DestroyInstanceForTests(); }

    void Relaunch()
    {
        if (isHeld)
        {
            input.FeedPointerUp({270.0f, 300.0f});
            isHeld = false;
        }
        vehicle.playerCtrl->Restart();
        step = 0;
        engine.RunFrames(2, 0.02f);
        vehicle.playerCtrl->OnClick_GameStartButton();
        engine.RunFrames(66, 0.02f);
    }

    // One frame of 0.02 s: exactly one physics step. A simple driver weaves across the road,
    // hard enough at each swing for the skid effects, and lets go for a moment every few seconds.
    void Frame()
    {
        const int phase = step % 200;
        if (phase == 0)
        {
            input.FeedPointerDown({c_Anchor, 300.0f});
            isHeld = true;
        }
        else if (phase < 180)
        {
            const Node& node = vehicle.player->GetNode();
            const float target = 6.0f * std::sin(6.2831853f * static_cast<float>(step) / 90.0f);
            const float heading = DeltaAngle(0.0f, QuatToEuler(node.GetRotation()).y);
            // Left of the anchor steers left, toward -x.
            const float steer = std::clamp(0.6f * (node.GetPosition().x - target) + 0.1f * heading, -1.0f, 1.0f);
            input.FeedPointerMove({c_Anchor - steer * c_FullLock, 300.0f});
        }
        else if (phase == 180)
        {
            input.FeedPointerUp({c_Anchor, 300.0f});
            isHeld = false;
        }
        engine.Frame(0.02f);
        ++step;
    }

    bool IsRunOver() const
    {
        const PlayerCtrl& player = *vehicle.playerCtrl;
        return player.IsGameOver() ||
               vehicle.player->GetNode().GetPosition().z > static_cast<float>(c_PieceMax) * c_PieceLength - 40.0f;
    }

    Engine engine;
    Input& input;
    VehicleObject vehicle;
    int triangles = 0;
    int step = 0;
    bool isHeld = false;
};

void DrivingVehicleStep(benchmark::State& state)
{
    DrivingRig rig;
    int restarts = 0;
    for (auto _ : state)
    {
        rig.Frame();
        if (rig.IsRunOver())
        {
            state.PauseTiming();
            rig.Relaunch();
            ++restarts;
            state.ResumeTiming();
        }
    }
    state.counters["road_triangles"] = rig.triangles;
    state.counters["restarts"] = restarts;
}
BENCHMARK(DrivingVehicleStep)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

} // namespace
} // namespace fr

BENCHMARK_MAIN();
