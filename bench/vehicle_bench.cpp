#include "BenchContext.h"
#include "content/course/CourseKit.h"
#include "content/vehicle/CourseDriver.h"
#include "content/vehicle/VehicleObjectBuilder.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/SceneManager.h"
#include "game/course/CourseGenerator.h"
#include "game/data/GameParam.h"
#include "game/data/LevelSettingsCourses.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <optional>

namespace fr
{
namespace
{

// The shipped stage whose course has all thirty pieces.
constexpr int c_ThirtyPieceStage = 24;

// The vehicle driven by the course bot over a built 30-piece course, restarted whenever a run
// ends (goal, failure, or stuck).
class DrivingRig
{
public:
    DrivingRig() : input(engine.AddModule<Input>())
    {
        engine.AddModule<PhysicsWorld>();
        engine.AddModule<RenderSettings>();
        engine.SetIsRenderingEnabled(false);
        AddShippedContext(engine);
        GameParam::Instance(engine).SetIsPause(false);
        GameParam::Instance(engine).SetPlayLevel(c_ThirtyPieceStage);
        input.SetDisplaySize({540.0f, 960.0f});
        engine.GetScenes().CreateScene("Bench Course");
        kit = std::make_unique<CourseKit>(engine.GetScenes());
        CourseGenerator& generator =
            kit->AddCourseGenerator(engine.GetScenes().CreateObject("CourseGenerator"));
        generator.GenerateCourse(false);
        course = generator.GetCourse();
        kit->CreateGround(engine.GetScenes().GetActiveScene(), {0.0f, CourseKit::c_GroundHeight, 0.0f});
        VehicleObjectBuilder::Options options;
        options.records = GameParam::Instance(engine).GetLevelSettings().vehicles;
        vehicle = VehicleObjectBuilder::Build(engine.GetScenes(), options);
        Relaunch();
    }
    ~DrivingRig() { kit.reset(); }

    void Relaunch()
    {
        if (driver)
        {
            driver->Release();
        }
        vehicle.playerCtrl->Restart();
        engine.RunFrames(2, 0.02f);
        vehicle.playerCtrl->OnClick_GameStartButton();
        engine.RunFrames(51, 0.02f);
        driver.emplace(input, *vehicle.playerCtrl,
                       CourseDriver::RacingLineOf(*kit, *course,
                                                  *GameParam::Instance(engine).GetCurrentCourseSetting()));
        stepsInRun = 0;
        isStuck = false;
        checkpoint = vehicle.player->GetNode().GetPosition();
    }

    // One frame of 0.02 s: exactly one physics step, with the bot's finger on the screen.
    void Frame()
    {
        driver->Drive();
        engine.Frame(0.02f);
        ++stepsInRun;
        if (stepsInRun % c_StuckSteps == 0)
        {
            const Vec3 position = vehicle.player->GetNode().GetPosition();
            isStuck = Length(position - checkpoint) < 5.0f;
            checkpoint = position;
        }
    }

    bool IsRunOver() const
    {
        const PlayerCtrl& player = *vehicle.playerCtrl;
        return player.IsGameOver() || player.IsGoal() || isStuck;
    }

    Engine engine;
    Input& input;
    std::unique_ptr<CourseKit> kit;
    SceneObject* course = nullptr;
    VehicleObject vehicle;
    std::optional<CourseDriver> driver;
    int stepsInRun = 0;
    // A car pinned against a barrier for a second ends its run.
    static constexpr int c_StuckSteps = 50;
    Vec3 checkpoint{0.0f};
    bool isStuck = false;
};

// One physics step of the driving vehicle (its controller, wheel effects and Bullet together),
// timed as one 0.02 s frame with rendering off.
void DrivingVehicleStep(benchmark::State& state)
{
    DrivingRig rig;
    int runs = 0;
    int goals = 0;
    double progress = 0.0;
    for (auto _ : state)
    {
        rig.Frame();
        if (rig.IsRunOver())
        {
            state.PauseTiming();
            goals += rig.vehicle.playerCtrl->IsGoal() ? 1 : 0;
            progress += rig.driver->GetProgress();
            ++runs;
            rig.Relaunch();
            state.ResumeTiming();
        }
    }
    int pieces = 0;
    for (EnCourseParts kind : GameParam::Instance(rig.engine).GetCurrentCourseSetting()->GetParts())
    {
        pieces += kind != EnCourseParts::Goal ? 1 : 0;
    }
    state.counters["pieces_before_goal"] = pieces;
    state.counters["runs"] = runs;
    state.counters["goals"] = goals;
    state.counters["mean_progress"] = runs > 0 ? progress / runs : rig.driver->GetProgress();
}
BENCHMARK(DrivingVehicleStep)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

} // namespace
} // namespace fr

BENCHMARK_MAIN();
