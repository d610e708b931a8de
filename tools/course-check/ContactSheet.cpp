/*
 * Renders track pieces and a whole stage without a visible window and saves the results as PNG
 * files. Both entry points build a Studio first, which sets up an engine, its world modules and a
 * renderer, and they give up when it cannot draw. The contact sheet then puts one piece at a time
 * before the camera, runs a frame, captures it and copies the pixels into that piece's tile. The
 * stage shot builds a course with ground and coins and captures a single view.
 */
#include "ContactSheet.h"

#include "content/course/CourseKit.h"
#include "content/course/CoursePalette.h"
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/window/Window.h"
#include "game/course/CollectablePool.h"
#include "game/course/CourseGenerator.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace fr
{
namespace
{

// The header promises this number of columns to callers, so its comment must change along with the
// value.
constexpr int c_Columns = 10;

// The box around a piece's road, in its own space.
void RoadBounds(const TrackPieceShape& shape, Vec3& low, Vec3& high)
{
    // The box starts inside out, so the first sample sets both corners. A shape without samples
    // leaves it that way, with low above high.
    low = Vec3{std::numeric_limits<float>::max()};
    high = Vec3{std::numeric_limits<float>::lowest()};
    for (const TrackSample& sample : shape.samples)
    {
        // Left offsets are negative, so the two values give the left and right edge of the road at
        // this sample.
        for (const float lateral : {-sample.leftWidth, sample.rightWidth})
        {
            const Vec3 p = sample.Lateral(lateral);
            low = glm::min(low, p);
            high = glm::max(high, p);
        }
    }
}

// A headless engine that draws pictures of the given size in the course's fog.
struct Studio
{
    // Members are initialised in the order they are declared, not as the constructor lists them.
    // The engine comes first because the references below are all taken from modules added to it.
    Engine engine;
    Window& window;
    RenderSettings& look;
    Renderer& renderer;

    Studio(int width, int height)
        : window(engine.AddModule<Window>(Settings(width, height))), look(AddWorld(engine)),
          renderer(engine.AddModule<Renderer>(&window))
    {
        CoursePalette::ApplyFogSettings(look);
    }

    bool IsReady() const
    {
        // The reason is logged here, so callers only have to return false.
        if (!renderer.IsDrawing())
        {
            Log::Error("No picture can be drawn here: " + window.GetGlDescription());
        }
        return renderer.IsDrawing();
    }

    // Static, like AddWorld, because the constructor calls it before the Studio's members are all
    // set.
    static WindowSettings Settings(int width, int height)
    {
        WindowSettings settings;
        settings.isHeadless = true;
        settings.width = width;
        settings.height = height;
        return settings;
    }

    // Runs between adding the window and adding the renderer, because look is declared between the
    // two.
    static RenderSettings& AddWorld(Engine& engine)
    {
        engine.AddModule<Input>();
        engine.AddModule<PhysicsWorld>();
        return engine.AddModule<RenderSettings>();
    }
};

} // namespace

bool WriteContactSheet(const std::string& path, int tileSize)
{
    Studio studio(tileSize, tileSize);
    if (!studio.IsReady())
    {
        return false;
    }
    Engine& engine = studio.engine;
    RenderSettings& look = studio.look;
    Renderer& renderer = studio.renderer;
    // Set after the Studio's constructor has applied the course fog, so this range is the one in
    // force for the sheet.
    look.SetFogRange(600.0f, 1600.0f);
    const CourseKit kit(engine.GetScenes());
    SceneManager& scenes = engine.GetScenes();
    SceneObject& cameraObject = scenes.CreateObject("Main Camera");
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.SetFieldOfView(40.0f);
    camera.SetClipPlanes(0.5f, 3000.0f);

    const int count = static_cast<int>(EnCourseParts::Max);
    // Rounds up, so a part-filled last row still gets its space: 41 pieces give (41 + 9) / 10 = 5
    // rows, 40 give 4.
    const int rows = (count + c_Columns - 1) / c_Columns;
    Image sheet;
    sheet.width = c_Columns * tileSize;
    sheet.height = rows * tileSize;
    // Opaque night blue where no piece is drawn.
    const std::size_t pixelCount =
        static_cast<std::size_t>(sheet.width) * static_cast<std::size_t>(sheet.height);
    sheet.rgba.reserve(pixelCount * 4);
    for (std::size_t i = 0; i < pixelCount; ++i)
    {
        sheet.rgba.insert(sheet.rgba.end(), {14, 14, 28, 255});
    }
    // Draws one piece and copies it into its tile. Returns false when the capture fails or has the
    // wrong size, which ends the whole sheet without writing a file.
    const auto frame = [&](int index)
    {
        const auto kind = static_cast<EnCourseParts>(index);
        // The remainder keeps the cast inside the enumeration however many pieces there are. The
        // sky below cycles in the same way through its first five values, so piece 7 gets sky 2.
        const auto guide = static_cast<EnCourceGuideMat>(index % static_cast<int>(EnCourceGuideMat::Max));
        const auto source = CoursePalette::MakeGuideMat(guide);
        // The look is written into the kit's own guide material, so each piece replaces the colour
        // and cube texture left by the one before.
        kit.GetGuideMaterial()->SetColor(source->GetColor());
        kit.GetGuideMaterial()->SetTexture("_Cube", source->GetTexture("_Cube"));
        look.SetSkyMaterial(CoursePalette::MakeSkyboxMat(static_cast<EnSkyboxMat>(index % 5)));
        SceneObject& piece = scenes.Instantiate(*kit.GetPieceTemplate(kind));
        Vec3 low;
        Vec3 high;
        RoadBounds(kit.GetShape(kind), low, high);
        const Vec3 centre = (low + high) * 0.5f;
        // Half the diagonal is the radius of a sphere around the whole box. The lower limit of 10
        // keeps the camera from closing in on a very small piece.
        const float radius = std::max(glm::length(high - low) * 0.5f, 10.0f);
        // Points from the piece towards the camera, which therefore looks along the opposite
        // direction.
        const Vec3 direction = Normalized(Vec3{-0.5f, 0.55f, -0.7f});
        // A sphere of radius r just fits a view of half angle h from a distance of r / sin(h), and
        // 0.95 moves slightly closer. With a radius of 10 and the 40 degree view, 10 / sin(20) is
        // about 29.2, giving a distance of about 27.8.
        const float distance = radius / std::sin(glm::radians(camera.GetFieldOfView() * 0.5f)) * 0.95f;
        cameraObject.GetNode().SetPlacement(centre + direction * distance, LookRotation(-direction));
        engine.Frame(0.02f);
        Image image;
        const bool isDrawn = renderer.CaptureFrame(image);
        // The piece is removed before the result is tested, so a failed capture leaves none
        // behind, and a frame runs before the next piece is placed.
        scenes.Destroy(piece);
        engine.Frame(0.02f);
        // The copy below relies on rows of exactly tileSize pixels, so a picture of another size
        // is refused instead of being read past its end.
        if (!isDrawn || image.width != tileSize || image.height != tileSize)
        {
            return false;
        }
        const int column = index % c_Columns;
        const int row = index / c_Columns;
        for (int y = 0; y < tileSize; ++y)
        {
            const auto from = image.rgba.begin() + static_cast<std::ptrdiff_t>(y) * tileSize * 4;
            // A row of the sheet is ten tiles wide, so each tile row lands a full sheet row below
            // the last. With 256 pixel tiles, piece 12 is in column 2 of row 1 and starts at pixel
            // 256 * 2560 + 512 = 655872, which is byte 2623488.
            const std::size_t to =
                (static_cast<std::size_t>(row * tileSize + y) * static_cast<std::size_t>(sheet.width) +
                 static_cast<std::size_t>(column * tileSize)) *
                4;
            std::copy(from, from + tileSize * 4, sheet.rgba.begin() + static_cast<std::ptrdiff_t>(to));
        }
        return true;
    };
    for (int index = 0; index < count; ++index)
    {
        if (!frame(index))
        {
            Log::Error("The picture of a piece could not be taken");
            return false;
        }
    }
    return sheet.SavePng(path);
}

bool WriteStageShot(const std::string& path, int width, int height)
{
    Studio studio(width, height);
    if (!studio.IsReady())
    {
        return false;
    }
    Engine& engine = studio.engine;
    Renderer& renderer = studio.renderer;
    SceneManager& scenes = engine.GetScenes();
    const CourseKit kit(scenes);
    kit.CreateGround(scenes.GetActiveScene(), Vec3{0.0f});
    kit.AddCourseGenerator(scenes.CreateObject("CourseGenerator")).GenerateCourse(false);
    CollectablePool coins;
    // The pool keeps the address of the kit's coin template. The kit is declared earlier, so it is
    // destroyed after the pool.
    coins.m_CollectablesTemplate = &kit.GetCoinTemplate();
    coins.m_CollectablesParent = &scenes.CreateObject("Collectables");
    coins.SetupCollectables(nullptr);
    Camera& camera = scenes.CreateObject("Main Camera").AddComponent<Camera>();
    camera.SetFieldOfView(60.0f);
    camera.SetClipPlanes(0.5f, 3000.0f);
    camera.GetNode().SetPlacement(Vec3{0.0f, 5.5f, -3.0f}, EulerToQuat(12.0f, 0.0f, 0.0f));
    engine.RunFrames(3, 0.02f);
    Image image;
    // A failed capture skips the save, so no file is written for it.
    return renderer.CaptureFrame(image) && image.SavePng(path);
}

} // namespace fr
