/*
 * Draws a picture of each vehicle model off screen, and separately loads such pictures from PNG
 * files as sprites. Render sets up its own headless engine, captures each car over black and over
 * white, and lets Compose turn the pair into one image with transparency. Load reads a folder once
 * and keeps its sprites in a cache for the rest of the run, and LoadedBytes sums what that cache
 * has read. Both Render and Load go through the models in order, so a position in their results is
 * the vehicle number.
 */
#include "content/ui/garage/GaragePictures.h"

#include "content/course/CoursePalette.h"
#include "content/vehicle/VehicleModels.h"
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameFiles.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/window/Window.h"
#include "game/data/LevelSettingsVehicles.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

namespace fr
{
namespace
{

// Drawn at twice the size and averaged down, for smooth edges.
constexpr int c_Supersample = 2;
// In degrees. The camera and the distance formula in Render both use it, so changing it here keeps
// the car about the same size in the frame.
constexpr float c_FieldOfView = 30.0f;
// Seen from ahead and to the right, a little above: the classic catalogue angle.
constexpr Vec3 c_ViewDirection{0.85f, 0.42f, 1.0f};

// One picture from the frames drawn over black and over white: where they differ, the car lets
// the background through. Averaged down by the supersampling factor, premultiplied.
Image Compose(const Image& overBlack, const Image& overWhite)
{
    // Sizes come from overBlack, and overWhite is read at the same coordinates, so the two frames
    // must match in size.
    Image picture;
    picture.width = overBlack.width / c_Supersample;
    picture.height = overBlack.height / c_Supersample;
    picture.rgba.resize(static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height) *
                        4);
    constexpr float c_Samples = static_cast<float>(c_Supersample * c_Supersample);
    for (int y = 0; y < picture.height; ++y)
    {
        for (int x = 0; x < picture.width; ++x)
        {
            Vec3 colour{0.0f};
            float alpha = 0.0f;
            for (int sy = 0; sy < c_Supersample; ++sy)
            {
                for (int sx = 0; sx < c_Supersample; ++sx)
                {
                    const Color4 black = overBlack.GetPixel(x * c_Supersample + sx, y * c_Supersample + sy);
                    const Color4 white = overWhite.GetPixel(x * c_Supersample + sx, y * c_Supersample + sy);
                    // A covered pixel looks the same on both backgrounds and gives 0; an empty one
                    // goes from black to white and gives 1. With 0.3 over black and 0.8 over
                    // white, 0.5 shows through, so alpha is 0.5. The three channels are averaged,
                    // and the clamp absorbs small rounding differences.
                    const float through =
                        ((white.r - black.r) + (white.g - black.g) + (white.b - black.b)) / 3.0f;
                    alpha += std::clamp(1.0f - through, 0.0f, 1.0f);
                    colour += Vec3{black.r, black.g, black.b};
                }
            }
            alpha /= c_Samples;
            colour /= c_Samples;
            // Samples are averaged while still weighted by coverage, so empty ones do not darken
            // the edges, and dividing by alpha then gives the straight colour that is stored. One
            // red sample out of four gives alpha 0.25 and red 0.25, which becomes full red, 255,
            // with alpha 64. A fully empty pixel skips the division by zero and turns black.
            const Vec3 straight = alpha > 0.0f ? glm::min(colour / alpha, Vec3{1.0f}) : Vec3{0.0f};
            std::uint8_t* out =
                &picture.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(picture.width) +
                               static_cast<std::size_t>(x)) *
                              4];
            out[0] = static_cast<std::uint8_t>(std::lround(straight.r * 255.0f));
            out[1] = static_cast<std::uint8_t>(std::lround(straight.g * 255.0f));
            out[2] = static_cast<std::uint8_t>(std::lround(straight.b * 255.0f));
            out[3] = static_cast<std::uint8_t>(std::lround(alpha * 255.0f));
        }
    }
    return picture;
}

// What one folder gave: a sprite for each vehicle number, blank where the file could not be read,
// and the size of the decoded pixels.
struct Loaded
{
    std::vector<Sprite> sprites;
    std::size_t bytes = 0;
};

// Created on first use. A std::map does not move its entries when others are added, so the sprite
// lists that Load returns by reference stay valid as more folders are loaded.
std::map<std::filesystem::path, Loaded>& Cache()
{
    static std::map<std::filesystem::path, Loaded> cache;
    return cache;
}

} // namespace

std::filesystem::path GaragePictures::DefaultFolder()
{
    return GameFiles::Get().media / "garage";
}

std::string GaragePictures::FileName(int vehicleNo)
{
    char name[32];
    // Pads to two digits: 7 gives "Vehicle07.png". Load looks for exactly these names, so files
    // must be saved under them.
    std::snprintf(name, sizeof(name), "Vehicle%02d.png", vehicleNo);
    return name;
}

Result<std::vector<Image>> GaragePictures::Render(std::span<const LevelSettingsVehicles> records)
{
    // The engine lives just for this call. The pictures are plain pixel data, so they outlast it.
    Engine engine;
    WindowSettings windowSettings;
    windowSettings.isHeadless = true;
    // The window is larger than the picture by the supersampling factor, because Compose shrinks
    // both sides by it.
    windowSettings.width = c_Width * c_Supersample;
    windowSettings.height = c_Height * c_Supersample;
    Window& window = engine.AddModule<Window>(windowSettings);
    engine.AddModule<Input>();
    // The course's light and fog: the defaults every stage plays under.
    CoursePalette::ApplyFogSettings(engine.AddModule<RenderSettings>());
    Renderer& renderer = engine.AddModule<Renderer>(&window);
    if (!renderer.IsDrawing())
    {
        return Fail("no GL context to draw the garage's pictures with (" + window.GetGlDescription() + ")");
    }
    SceneManager& scenes = engine.GetScenes();
    Camera& camera = scenes.CreateObject(Camera::MainCameraName).AddComponent<Camera>();
    camera.SetClear(Camera::EnClear::SolidColor);
    camera.SetFieldOfView(c_FieldOfView);
    camera.SetClipPlanes(0.1f, 100.0f);
    const auto paint = std::make_shared<Material>(Material::EnShader::LitVertexColor);
    MeshRenderer& model = scenes.CreateObject("Model").AddComponent<MeshRenderer>(nullptr, paint);

    std::vector<Image> pictures;
    for (int i = 0; i < VehicleModels::c_ModelMax; ++i)
    {
        // Models beyond the end of the records fall back to their default rarity, so an empty span
        // still draws the full set.
        const int rarity = i < static_cast<int>(records.size()) ? records[static_cast<std::size_t>(i)].rarity
                                                                : VehicleModels::DefaultRarity(i);
        model.SetMesh(VehicleModels::BuildMesh(i, rarity));
        const Bounds& bounds = model.GetMesh()->GetBounds();
        const Vec3 centre = bounds.GetCenter();
        // The whole car fits the frame's height at any of its lengths.
        const float radius = glm::length(bounds.GetExtents());
        // A sphere of this radius just fits a 30 degree view at radius / sin(15°), about 3.86
        // times the radius. The factor 0.78 moves the camera in to about 3.01 times, since a car
        // fills less of the view than the sphere around its box.
        const float distance = radius / std::sin(glm::radians(c_FieldOfView * 0.5f)) * 0.78f;
        const Vec3 direction = Normalized(c_ViewDirection);
        // The camera stands off from the box's centre along the view direction and looks back
        // along it, which keeps cars of different shapes centred.
        camera.GetNode().SetPlacement(centre + direction * distance, LookRotation(-direction));
        Image overBlack;
        Image overWhite;
        camera.SetBackgroundColor({0.0f, 0.0f, 0.0f, 1.0f});
        // One engine step runs before the first capture and none between the two, so the
        // background is the sole thing changed and the difference between the frames comes from
        // transparency alone.
        engine.Frame(0.02f);
        const bool isBlackDrawn = renderer.CaptureFrame(overBlack);
        camera.SetBackgroundColor({1.0f, 1.0f, 1.0f, 1.0f});
        const bool isWhiteDrawn = renderer.CaptureFrame(overWhite);
        // One failed capture ends the whole call with an error, so a caller never gets a shorter
        // list whose positions no longer match the vehicle numbers.
        if (!isBlackDrawn || !isWhiteDrawn || overBlack.width != windowSettings.width ||
            overBlack.height != windowSettings.height)
        {
            return Fail("the picture of " + std::string(VehicleModels::Name(i)) + " could not be drawn");
        }
        pictures.push_back(Compose(overBlack, overWhite));
    }
    return pictures;
}

const std::vector<Sprite>& GaragePictures::Load(const std::filesystem::path& folder)
{
    auto& cache = Cache();
    if (const auto found = cache.find(folder); found != cache.end())
    {
        return found->second.sprites;
    }
    // The entry exists before any file is read, so unreadable pictures are remembered too: a later
    // call for this folder returns the same list without trying the disk again.
    Loaded& loaded = cache[folder];
    for (int i = 0; i < VehicleModels::c_ModelMax; ++i)
    {
        Result<Image> image = Image::LoadPng((folder / FileName(i)).string());
        if (!image)
        {
            Log::Warning("garage: no picture of " + std::string(VehicleModels::Name(i)) + " (" +
                         image.GetError() + "); it shows by name");
            // The blank sprite holds the place of the missing picture; without it the later cars
            // would each show the picture of another.
            loaded.sprites.emplace_back();
            continue;
        }
        // Counted before the pixels are moved into the texture, which takes them from the image.
        // At four bytes a pixel, 100 by 50 adds 20000.
        loaded.bytes += image->rgba.size();
        auto texture = std::make_shared<Texture>(image->width, image->height, std::move(image->rgba));
        loaded.sprites.push_back(Sprite::FromTexture(std::move(texture)));
    }
    return loaded.sprites;
}

std::size_t GaragePictures::LoadedBytes()
{
    // Covers each folder loaded so far. Missing pictures add nothing, and the total is 0 before
    // the first Load.
    std::size_t bytes = 0;
    for (const auto& [folder, loaded] : Cache())
    {
        bytes += loaded.bytes;
    }
    return bytes;
}

} // namespace fr
