/*
 * Draws the same lit box twice, once on a desktop OpenGL context and once on an OpenGL ES one, and
 * compares the two pictures pixel by pixel. The helper picks the kind of context through an
 * environment variable, builds a whole engine for that one picture and returns the driver's
 * description with the image. That engine is destroyed on return, so the two contexts never exist
 * together. A missing image from either run skips the test instead of failing it.
 */
#include "TurnedBox.h"
#include "engine/core/Engine.h"
#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/window/Window.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>

namespace fr
{
namespace
{

struct Drawn
{
    std::string glDescription;
    // Stays empty when the renderer is not drawing or the capture fails; the description is filled
    // in either way, for the skip message.
    std::optional<Image> image;
};

// A lit box in front of the camera, drawn on a new headless window; FR_GL_ES as given.
Drawn DrawBox(bool isEs)
{
    // This has to come before the window is added. The desktop run clears the variable too, as it
    // may be inherited from the shell.
    if (isEs)
    {
        setenv("FR_GL_ES", "1", 1);
    }
    else
    {
        unsetenv("FR_GL_ES");
    }
    Engine engine;
    WindowSettings windowSettings;
    windowSettings.isHeadless = true;
    Window& window = engine.AddModule<Window>(windowSettings);
    RenderSettings& settings = engine.AddModule<RenderSettings>();
    Renderer& renderer = engine.AddModule<Renderer>(&window);
    // The variable belongs to the whole process, so it must not leak into later tests.
    unsetenv("FR_GL_ES");
    Drawn drawn{window.GetGlDescription(), std::nullopt};
    if (!renderer.IsDrawing())
    {
        return drawn;
    }
    settings.SetIsFogEnabled(false);
    AddCameraAndTurnedBox(engine, Material::EnShader::LitVertexColor);
    engine.Frame(1.0f / 60.0f);
    Image image;
    if (renderer.CaptureFrame(image))
    {
        drawn.image = image;
    }
    return drawn;
}

} // namespace

// FR_GL_ES=1 gives the desktop an OpenGL ES 3.0 context, the browsers' and phones' kind, and the
// renderer draws the same picture on it as on desktop OpenGL, to within rounding.
TEST(GlesContextTest, AnEsContextDrawsWhatTheDesktopContextDraws)
{
    const Drawn desktop = DrawBox(false);
    const Drawn es = DrawBox(true);
    if (!desktop.image || !es.image)
    {
        GTEST_SKIP() << "no GL context (" << desktop.glDescription << "; " << es.glDescription << ")";
    }
    EXPECT_EQ(desktop.glDescription.find("OpenGL ES"), std::string::npos) << desktop.glDescription;
    EXPECT_NE(es.glDescription.find("OpenGL ES"), std::string::npos) << es.glDescription;
    ASSERT_EQ(desktop.image->width, es.image->width);
    ASSERT_EQ(desktop.image->height, es.image->height);
    int differing = 0;
    int boxPixels = 0;
    const Color4 background = desktop.image->GetPixel(0, 0);
    for (int y = 0; y < desktop.image->height; ++y)
    {
        for (int x = 0; x < desktop.image->width; ++x)
        {
            const Color4 a = desktop.image->GetPixel(x, y);
            const Color4 b = es.image->GetPixel(x, y);
            const float difference =
                std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)});
            // The worst of the three colour channels decides: more than 8/255, about 0.031, counts
            // as different. Alpha is not compared.
            differing += difference > 8.0f / 255.0f ? 1 : 0;
            boxPixels += std::fabs(a.r - background.r) + std::fabs(a.g - background.g) > 0.05f ? 1 : 0;
        }
    }
    // Two blank pictures would match perfectly, so the box must be seen as well.
    EXPECT_GT(boxPixels, 1000) << "the box is drawn";
    // One pixel in a thousand may differ, rounded down: a 540 by 960 picture would allow 518.
    EXPECT_LE(differing, desktop.image->width * desktop.image->height / 1000);
}

} // namespace fr
