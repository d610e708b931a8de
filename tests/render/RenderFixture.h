#pragma once

#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/window/Window.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace fr
{

// A headless window with a GL context (SDL's offscreen driver on llvmpipe) and the renderer,
// with a main camera at the origin looking along +Z. Skips when the machine has no GL.
class RenderFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine = std::make_unique<Engine>();
        WindowSettings windowSettings;
        windowSettings.isHeadless = true;
        window = &engine->AddModule<Window>(windowSettings);
        input = &engine->AddModule<Input>();
        settings = &engine->AddModule<RenderSettings>();
        renderer = &engine->AddModule<Renderer>(window);
        if (!renderer->IsDrawing())
        {
            GTEST_SKIP() << "no GL context (" << window->GetGlDescription() << "): drawing checks skipped";
        }
        settings->SetIsFogEnabled(false);
        camera = &engine->GetScenes().CreateObject("Main Camera").AddComponent<Camera>();
    }

    // Draws the scene as it is now, keeps the picture for people to look at, and returns it.
    Image Capture(const std::string& name)
    {
        Image image;
        EXPECT_TRUE(renderer->CaptureFrame(image));
        const std::filesystem::path folder = std::filesystem::current_path() / "screenshots";
        std::filesystem::create_directories(folder);
        image.SavePng((folder / (name + ".png")).string());
        return image;
    }

    // The mean colour of a small square around where world lands on screen.
    Color4 ColorAt(const Image& image, Vec3 world, int radius = 2) const
    {
        const Vec3 screen = camera->WorldToScreenPoint(world);
        return ColorAtPixel(image, static_cast<int>(screen.x), static_cast<int>(screen.y), radius);
    }

    // x from the left, y from the bottom.
    static Color4 ColorAtPixel(const Image& image, int x, int y, int radius = 2)
    {
        Color4 sum{0.0f, 0.0f, 0.0f, 0.0f};
        int count = 0;
        for (int dy = -radius; dy <= radius; ++dy)
        {
            for (int dx = -radius; dx <= radius; ++dx)
            {
                const Color4 c = image.GetPixel(x + dx, image.height - 1 - (y + dy));
                sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b, 1.0f};
                ++count;
            }
        }
        return {sum.r / static_cast<float>(count), sum.g / static_cast<float>(count),
                sum.b / static_cast<float>(count)};
    }

    static float Luminance(const Color4& c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }
    static float Distance(const Color4& a, const Color4& b)
    {
        return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
    }

    std::unique_ptr<Engine> engine;
    Window* window = nullptr;
    Input* input = nullptr;
    RenderSettings* settings = nullptr;
    Renderer* renderer = nullptr;
    Camera* camera = nullptr;
};

} // namespace fr
