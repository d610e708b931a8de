/*
 * Renders game scenes in a headless window, saves them as PNG pictures and checks in numbers that
 * the wanted things show. The fixture prepares engine, sky, fog and camera, and both tests place
 * their objects, run frames and only then capture. One test drives a car into a bend and pictures
 * the drift from two cameras. The other lays the vehicle models out on a grid and looks for drawn
 * pixels around the projected position of each.
 */
#include "content/course/CourseKit.h"
#include "content/vehicle/CourseDriver.h"
#include "content/vehicle/VehicleModels.h"
#include "content/vehicle/VehicleObjectBuilder.h"
#include "data/TestContext.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Material.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiSystem.h"
#include "engine/window/Window.h"
#include "game/course/CourseGenerator.h"
#include "game/data/GameParam.h"
#include "game/vehicle/WheelEffects.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace fr
{
namespace
{

// A headless window on llvmpipe with the renderer and the camera brain; skips without GL.
class VehicleScreenshotTest : public ::testing::Test
{
protected:
    // A skip returns from here before the scene exists; the test body is then not run, but
    // TearDown still is.
    void SetUp() override
    {
        WindowSettings windowSettings;
        windowSettings.isHeadless = true;
        window = &engine.AddModule<Window>(windowSettings);
        input = &engine.AddModule<Input>();
        physics = &engine.AddModule<PhysicsWorld>();
        // With no blend time a camera of higher priority takes over by a cut. The second drift
        // picture needs that, as it runs a single frame after adding its camera.
        engine.AddModule<CameraBrain>().SetBlendSeconds(0.0f);
        settings = &engine.AddModule<RenderSettings>();
        engine.AddModule<UiSystem>();
        renderer = &engine.AddModule<Renderer>(window);
        if (!renderer->IsDrawing())
        {
            GTEST_SKIP() << "no GL context (" << window->GetGlDescription() << ")";
        }
        test::AddContext(engine, {}, test::Database());
        GameParam::Instance(engine).SetIsPause(false);
        engine.GetScenes().CreateScene("Screenshot");
        SkyGradient sky;
        sky.top = {0.12f, 0.1f, 0.35f};
        sky.horizon = {0.95f, 0.55f, 0.45f};
        sky.bottom = {0.1f, 0.08f, 0.2f};
        settings->SetSkyMaterial(CreateSkyMaterial(sky));
        settings->SetIsFogEnabled(true);
        settings->SetFogColor({0.9f, 0.55f, 0.5f});
        settings->SetFogRange(60.0f, 260.0f);
        camera = &engine.GetScenes().CreateObject("Main Camera").AddComponent<Camera>();
    }

    // After a skip the kit is still null and the reset does nothing. Otherwise it ends the kit
    // while the engine, a member of the fixture, is still alive.
    void TearDown() override { kit.reset(); }

    Image Capture(const std::string& name)
    {
        Image image;
        // A fatal ASSERT cannot be used in a function that returns a value, so a failed capture is
        // recorded and the test goes on.
        EXPECT_TRUE(renderer->CaptureFrame(image));
        const std::filesystem::path folder = std::filesystem::current_path() / "screenshots";
        std::filesystem::create_directories(folder);
        image.SavePng((folder / (name + ".png")).string());
        return image;
    }

    // Builds the course of a stage with the course kit, and the ground far below it.
    SceneObject& BuildCourse(int stage)
    {
        // The level has to be set before the course is generated for it.
        GameParam::Instance(engine).SetPlayLevel(stage);
        kit = std::make_unique<CourseKit>(engine.GetScenes());
        CourseGenerator& generator =
            kit->AddCourseGenerator(engine.GetScenes().CreateObject("CourseGenerator"));
        generator.GenerateCourse(false);
        kit->CreateGround(engine.GetScenes().GetActiveScene(), {0.0f, CourseKit::c_GroundHeight, 150.0f});
        return *generator.GetCourse();
    }

    Engine engine;
    Window* window = nullptr;
    Input* input = nullptr;
    PhysicsWorld* physics = nullptr;
    RenderSettings* settings = nullptr;
    Renderer* renderer = nullptr;
    Camera* camera = nullptr;
    std::unique_ptr<CourseKit> kit;
};

TEST_F(VehicleScreenshotTest, CarMidDriftWithSmokeAndSkidMarks)
{
    const SceneObject& course = BuildCourse(1);
    // The choice must precede the build below, so that the car starts out as this vehicle.
    GameParam::Instance(engine).GetProgress().ChooseVehicle(18);
    // The in-play overlay, laid out for the game's reference portrait screen.
    SceneObject& overlay = engine.GetScenes().CreateObject("In-play Overlay");
    overlay.AddComponent<Canvas>();
    overlay.AddComponent<CanvasScaler>();
    VehicleObjectBuilder::Options options;
    options.records = GameParam::Instance(engine).GetLevelSettings().vehicles;
    options.overlay = &overlay;
    const VehicleObject vehicle = VehicleObjectBuilder::Build(engine.GetScenes(), options);
    engine.RunFrames(3, 0.02f);
    vehicle.playerCtrl->OnClick_GameStartButton();
    engine.RunFrames(51, 0.02f);

    // Into the first bend, thrown in hard so that the tail swings out and the tyres smoke.
    CourseDriver driver(
        *input, *vehicle.playerCtrl,
        CourseDriver::CentreLineOf(*kit, course, *GameParam::Instance(engine).GetCurrentCourseSetting()));
    // The piece is looked up by name, so this test depends on stage 1 having a left bend with
    // exactly this name. The loop below stops 2 units before the position of that piece, or
    // earlier if the run ends.
    const float bendZ = course.FindChild("05 L45")->GetNode().GetPosition().z;
    while (vehicle.player->GetNode().GetPosition().z < bendZ - 2.0f && !vehicle.playerCtrl->IsGameOver())
    {
        driver.Drive();
        engine.RunFrames(1, 0.02f);
    }
    // Into the left bend at full lock: the tail swings out and the tyres smoke.
    input->FeedPointerMove({input->GetPointerPosition().x - 200.0f, 300.0f});
    // The driver is no longer called, so the steering stays where the move above put it for 16
    // frames, or 0.32 s.
    engine.RunFrames(16, 0.02f);
    const WheelEffects& wheel = *vehicle.player->GetComponentInChildren<WheelEffects>();
    EXPECT_TRUE(wheel.IsSkidding());
    EXPECT_TRUE(vehicle.handleBar->IsActiveInHierarchy());
    // Fatal, since the pictures and counts below mean nothing once the run is over.
    ASSERT_FALSE(vehicle.playerCtrl->IsGameOver());

    const Image image = Capture("vehicle_drift");
    const auto* smoke = vehicle.player->GetComponentInChildren<ParticleSystem>();
    EXPECT_GE(smoke->GetParticleCount(), 4 * 12);
    // Trails are gathered from the whole scene and not just from under the player, so marks that
    // no longer hang on the car count too.
    int trailPoints = 0;
    for (const TrailRenderer* trail : engine.GetScenes().FindObjectsOfType<TrailRenderer>())
    {
        trailPoints += static_cast<int>(trail->GetPoints().size());
    }
    EXPECT_GT(trailPoints, 20);
    const Vec3 onScreen = camera->WorldToScreenPoint(vehicle.player->GetNode().GetPosition());
    // A positive z means the car is in front of the camera; without that the x range would prove
    // nothing.
    EXPECT_GT(onScreen.z, 0.0f);
    EXPECT_GT(onScreen.x, 0.0f);
    EXPECT_LT(onScreen.x, static_cast<float>(image.width));

    // The same moment from ahead, over the wall: the front wheels turned into the bend.
    auto& side = engine.GetScenes().CreateObject("VCam Front Wheels").AddComponent<VirtualCamera>();
    // Meant to outrank the camera that follows the car, so that this one takes the picture.
    side.SetPriority(100);
    side.SetFieldOfView(40.0f);
    side.SetFollow(&vehicle.player->GetNode());
    side.SetLookAt(&vehicle.player->GetNode());
    FollowBody body;
    // To one side, above and 6.5 ahead of the car. The heading binding turns the offset with the
    // car, so the view stays in front of it whichever way the drift has left it pointing.
    body.followOffset = {2.2f, 2.4f, 6.5f};
    body.binding = FollowBody::EnBinding::TargetHeading;
    side.SetBody(body);
    // Puts the camera in its place at once, as only one frame runs before the capture.
    side.Snap();
    engine.RunFrames(1, 0.02f);
    Capture("vehicle_front_wheels");
}

// Three across and eight down, the first model at the top left, seen from the front left.
Vec3 SheetPlace(int index)
{
    constexpr int c_Columns = 3;
    // The camera looks back along -z, so +x is the left of the picture.
    const float x = (1.0f - static_cast<float>(index % c_Columns)) * 7.5f;
    // The division is done in whole numbers, which gives the row. Index 0 lands at x = 7.5, z =
    // -63, the farthest row and so the top of the picture; index 23 lands at x = -7.5, z = 0.
    const float z = -static_cast<float>(7 - index / c_Columns) * 9.0f;
    return {x, 0.0f, z};
}

// Whether anything but the backdrop shows in a small square around a pixel.
bool IsDrawnNear(const Image& image, Vec3 screen, const Color4& backdrop)
{
    // Reaches 6 pixels each way without a bounds check, so the caller must keep the point clear of
    // the image edges.
    for (int dy = -6; dy <= 6; ++dy)
    {
        for (int dx = -6; dx <= 6; ++dx)
        {
            // Screen y counts up from the bottom and image rows count down from the top: in an
            // image 960 high, y = 100 is row 859.
            const Color4 at = image.GetPixel(static_cast<int>(screen.x) + dx,
                                             image.height - 1 - static_cast<int>(screen.y) + dy);
            // The three channel differences are added up: 0.11 in each makes 0.33 and counts as
            // drawn, 0.05 in each makes 0.15 and does not.
            if (std::abs(at.r - backdrop.r) + std::abs(at.g - backdrop.g) + std::abs(at.b - backdrop.b) >
                0.3f)
            {
                return true;
            }
        }
    }
    return false;
}

TEST_F(VehicleScreenshotTest, SheetOfAllModels)
{
    // The sheet is seen from more than 90 units away, beyond the 60 where the fog of SetUp begins,
    // so the models would be tinted.
    settings->SetIsFogEnabled(false);
    const auto templates = VehicleModels::CreateTemplates(
        engine.GetScenes(), GameParam::Instance(engine).GetLevelSettings().vehicles);
    for (int i = 0; i < static_cast<int>(templates.size()); ++i)
    {
        engine.GetScenes().Instantiate(*templates[static_cast<std::size_t>(i)], SheetPlace(i),
                                       EulerToQuat(0.0f, 40.0f, 0.0f));
    }
    // Far away through a narrow lens: nearly the same size in every row.
    camera->GetNode().SetPlacement({0.0f, 67.6f, 66.0f}, EulerToQuat(35.0f, 180.0f, 0.0f));
    // Pitched 35 degrees down from a height of 67.6, the view meets the ground about 96.5 ahead,
    // near z = -30.5, close to the middle of the rows.
    camera->SetFieldOfView(23.0f);
    // The rows lie roughly 94 to 146 from the camera, well between these planes.
    camera->SetClipPlanes(10.0f, 400.0f);
    engine.RunFrames(1, 0.02f);
    const Image image = Capture("vehicle_models");
    // One corner pixel stands for the whole backdrop, so no model may reach into that corner.
    const Color4 backdrop = image.GetPixel(2, 2);
    for (int i = 0; i < static_cast<int>(templates.size()); ++i)
    {
        SCOPED_TRACE(std::string(VehicleModels::Name(i)));
        // Aims 0.8 above the ground, at the car's body and not at the spot between its wheels.
        const Vec3 screen = camera->WorldToScreenPoint(SheetPlace(i) + Vec3(0.0f, 0.8f, 0.0f));
        // The margin of 8 pixels is wider than the 6 that IsDrawnNear reaches, and these checks
        // are fatal so that it never reads outside the image.
        ASSERT_GT(screen.x, 8.0f);
        ASSERT_LT(screen.x, static_cast<float>(image.width - 8));
        ASSERT_GT(screen.y, 8.0f);
        ASSERT_LT(screen.y, static_cast<float>(image.height - 8));
        EXPECT_TRUE(IsDrawnNear(image, screen, backdrop));
    }
}

} // namespace
} // namespace fr
