/*
 * Puts a car on a course generated from a part list and plays it through fed pointer events and
 * fixed 0.02 s steps. The constructor sets game parameters, then course, then vehicle, because the
 * later stages are built from what the earlier ones set. Hold and Release share the pressed flag
 * and leave the stepping to the caller, apart from the one step that a fresh press takes.
 */
#include "vehicle/TrackRig.h"

#include "content/vehicle/CourseDriver.h"
#include "data/TestContext.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/SceneManager.h"
#include "game/course/CourseGenerator.h"
#include "game/data/GameParam.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace fr
{

TrackRig::TrackRig(int vehicleNo, const std::vector<std::string>& parts, float startX)
    : input(engine.AddModule<Input>()), physics(engine.AddModule<PhysicsWorld>())
{
    engine.AddModule<RenderSettings>();
    // The shipped database with one course of the given parts.
    nlohmann::json database;
    std::ifstream(std::string(FR_ASSETS_DIR) + "/Databases/LevelSettings.json") >> database;
    // The copy keeps the other fields of a shipped course, so only the parts differ, and the array
    // then holds no other course to choose.
    nlohmann::json course = database["courses"][0];
    course["parts"] = parts;
    database["courses"] = nlohmann::json::array({course});
    test::AddContext(engine, {}, test::Database(database.dump()));
    GameParam& game = GameParam::Instance(engine);
    game.SetPlayLevel(1);
    game.SetIsPause(false);
    game.GetProgress().ChooseVehicle(vehicleNo);
    input.SetDisplaySize(c_Screen);

    SceneManager& scenes = engine.GetScenes();
    scenes.CreateScene("Track");
    kit = std::make_unique<CourseKit>(scenes);
    generator = &kit->AddCourseGenerator(scenes.CreateObject("CourseGenerator"));
    generator->GenerateCourse(false);
    kit->CreateGround(scenes.GetActiveScene(), {0.0f, CourseKit::c_GroundHeight, 150.0f});
    VehicleObjectBuilder::Options options;
    options.records = game.GetLevelSettings().vehicles;
    options.position.x = startX;
    vehicle = VehicleObjectBuilder::Build(scenes, options);
    // Settle on the road before anything starts.
    Step(5);
}

TrackRig::~TrackRig()
{
    kit.reset();
}

RigidBody& TrackRig::Body() const
{
    return *vehicle.player->GetComponent<RigidBody>();
}

Vec3 TrackRig::Position() const
{
    return vehicle.player->GetNode().GetPosition();
}

Vec3 TrackRig::Up() const
{
    return vehicle.player->GetNode().GetUp();
}

SceneObject& TrackRig::Piece(int index) const
{
    return generator->GetCourse()->GetChild(index);
}

std::vector<Vec3> TrackRig::CentreLine() const
{
    return CourseDriver::CentreLineOf(*kit, *generator->GetCourse(),
                                      *GameParam::Instance(engine).GetCurrentCourseSetting());
}

std::vector<Vec3> TrackRig::RacingLine() const
{
    return CourseDriver::RacingLineOf(*kit, *generator->GetCourse(),
                                      *GameParam::Instance(engine).GetCurrentCourseSetting());
}

void TrackRig::StartAndLaunch()
{
    Player().OnClick_GameStartButton();
    Step(51);
}

void TrackRig::LetGo()
{
    Player().SetIsStart(true);
    // The speed stays at zero after this call, so a later launch on the same rig would start from
    // it.
    Player().GetSettings().m_Speed = 0.0f;
    Step();
}

void TrackRig::Hold(float steer)
{
    const Vec2 anchor{c_Screen.x * 0.5f, 300.0f};
    if (!m_isPressed)
    {
        input.FeedPointerDown(anchor);
        m_isPressed = true;
        // The press gets a frame to itself at the anchor before the pointer moves away.
        Step();
    }
    // The reach is a share of the screen width: at a rate of 0.25 it is 135 pixels, and a steer of
    // 1 puts the finger at x = 270 - 135 = 135. Left is smaller x, hence the minus sign below.
    const float fullLock = Player().GetSettings().m_TurnMaxScreenRate * c_Screen.x;
    input.FeedPointerMove({anchor.x - steer * fullLock, anchor.y});
}

void TrackRig::AddFlatGround()
{
    SceneObject& slab = engine.GetScenes().CreateObject("Flat Ground");
    // Half the slab's height of 1 below zero, which brings its top to y = 0.
    slab.GetNode().SetPosition({0.0f, -0.5f, 0.0f});
    slab.AddComponent<BoxCollider>(Vec3{400.0f, 1.0f, 400.0f});
}

void TrackRig::Release()
{
    if (m_isPressed)
    {
        input.FeedPointerUp(input.GetPointerPosition());
        m_isPressed = false;
    }
}

} // namespace fr
