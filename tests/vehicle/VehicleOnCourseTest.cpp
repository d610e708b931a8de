/*
 * Drives one complete race on a generated course and expects it to end at rest on the goal piece.
 * The test sets up the engine modules and game data, generates the course, builds the car on it
 * and clicks start. After the launch push a bot steers along the course's centre line, one
 * decision a step, until the goal or a game over. The engine then runs on so that the goal stop
 * can finish.
 */
#include "content/course/CourseKit.h"
#include "content/vehicle/CourseDriver.h"
#include "content/vehicle/VehicleObjectBuilder.h"
#include "data/TestContext.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/SceneManager.h"
#include "game/course/CourseGenerator.h"
#include "game/data/GameParam.h"

#include <gtest/gtest.h>
#include <memory>

namespace fr
{
namespace
{

// The first stage's course from the course kit, driven by the course bot from the start click to
// the goal: the whole run on real track pieces.
TEST(VehicleOnCourseTest, FirstStageFromTheStartClickToAStandstillAtTheGoal)
{
    Engine engine;
    Input& input = engine.AddModule<Input>();
    engine.AddModule<PhysicsWorld>();
    engine.AddModule<RenderSettings>();
    test::AddContext(engine, {}, test::Database());
    GameParam::Instance(engine).SetPlayLevel(1);
    GameParam::Instance(engine).SetIsPause(false);
    engine.GetScenes().CreateScene("Course");
    // Declared after the engine, so the kit is destroyed first, while the scenes still exist.
    auto kit = std::make_unique<CourseKit>(engine.GetScenes());
    CourseGenerator& generator = kit->AddCourseGenerator(engine.GetScenes().CreateObject("CourseGenerator"));
    generator.GenerateCourse(false);
    kit->CreateGround(engine.GetScenes().GetActiveScene(), {0.0f, CourseKit::c_GroundHeight, 150.0f});
    const VehicleObject vehicle = VehicleObjectBuilder::Build(engine.GetScenes(), {});
    PlayerCtrl& player = *vehicle.playerCtrl;
    engine.RunFrames(3, 0.02f);
    // The maximum score has to match the collectable positions this course really contains, so it
    // is counted from the scene rather than written as a number.
    EXPECT_EQ(player.GetScoreMax(),
              static_cast<int>(engine.GetScenes().FindObjectsWithTag("CollectablesPos").size()));

    player.OnClick_GameStartButton();
    // Runs through the 50 steps of push plus one, because finger input does not steer before that.
    engine.RunFrames(51, 0.02f);
    CourseDriver driver(input, player,
                        CourseDriver::CentreLineOf(*kit, *generator.GetCourse(),
                                                   *GameParam::Instance(engine).GetCurrentCourseSetting()));
    // The bound of 3000 steps is 60 simulated seconds. A car that gets stuck or falls ends the
    // loop, and the assertion below then reports it.
    for (int step = 0; step < 3000 && !player.IsGoal() && !player.IsGameOver(); ++step)
    {
        // The bot feeds its input before the frame, so that this same frame acts on it.
        driver.Drive();
        engine.RunFrames(1, 0.02f);
    }
    ASSERT_TRUE(player.IsGoal());
    EXPECT_FALSE(player.IsGameOver());
    EXPECT_GT(player.GetRaceTime(), 5.0f);

    // The goal stop spins the car to a halt on the goal piece.
    engine.RunFrames(150, 0.02f);
    // 150 frames are 3 seconds, during which the car could still slide off the goal piece.
    EXPECT_FALSE(player.IsGameOver());
    // A finished stop freezes the body entirely, which is a firmer sign of standstill than a small
    // velocity.
    EXPECT_EQ(vehicle.player->GetComponent<RigidBody>()->GetConstraints(), RigidBody::FreezeAll);
    EXPECT_GT(vehicle.player->GetNode().GetPosition().y, -1.0f) << "still on the course";
}

} // namespace
} // namespace fr
