#include "RenderFixture.h"
#include "engine/render/GlShaders.h"
#include "engine/render/MeshPrimitives.h"
#include "engine/render/MeshRenderer.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>
#include <functional>

namespace fr
{
namespace
{

constexpr float Frame = 1.0f / 60.0f;

// Hands screen-space layers to the renderer in the GUI pass, as the UI toolkit does.
class OverlaySource : public Component
{
public:
    // The callback is kept and run again on each GUI pass, so whatever it captures by reference
    // must outlive the frames that are run.
    explicit OverlaySource(std::function<void(Renderer&)> submit) : m_submit(std::move(submit)) {}
    void OnGui() override { m_submit(*GetEngine().GetModule<Renderer>()); }

private:
    std::function<void(Renderer&)> m_submit;
};

// Builds a rectangle from two triangles that share four corners, all in one draw command. Texture
// coordinates go from (0, 0) at the rectangle's x and y to (1, 1) at the opposite corner. A
// default clip leaves the quad whole, and a null texture leaves it plainly coloured.
DrawList2D Quad(Rect2 rect, const Color4& color, std::shared_ptr<const Texture> texture = nullptr,
                bool isAlphaMask = false, Rect2 clip = {})
{
    DrawList2D list;
    list.vertices = {{{rect.x, rect.y}, {0.0f, 0.0f}, color},
                     {{rect.XMax(), rect.y}, {1.0f, 0.0f}, color},
                     {{rect.XMax(), rect.YMax()}, {1.0f, 1.0f}, color},
                     {{rect.x, rect.YMax()}, {0.0f, 1.0f}, color}};
    list.indices = {0, 1, 2, 0, 2, 3};
    list.commands.push_back({std::move(texture), 0, 6, clip, isAlphaMask});
    return list;
}

class OverlayAndWindowTest : public RenderFixture
{
};

TEST_F(OverlayAndWindowTest, LayersDrawInSortOrderWithClippingAndAlphaMasks)
{
    const Color4 red{1.0f, 0.0f, 0.0f};
    const Color4 green{0.0f, 1.0f, 0.0f};
    // Alpha only: the left column covered, the right one clear.
    auto mask = std::make_shared<Texture>(2, 1, std::vector<std::uint8_t>{0, 0, 0, 255, 0, 0, 0, 0},
                                          Texture::EnFilter::Nearest);
    // The same coverage in one byte a texel (the text atlas's kind): a mask however it is drawn.
    auto oneChannel = Texture::CreateMask(2, 1, {255, 0}, Texture::EnFilter::Nearest);
    const Color4 magenta{1.0f, 0.0f, 1.0f};
    engine->GetScenes().CreateObject("UI").AddComponent<OverlaySource>(
        [&](Renderer& target)
        {
            // Submitted first but sorted above the green one.
            target.SubmitOverlay(Quad({100.0f, 100.0f, 200.0f, 200.0f}, red), 5);
            target.SubmitOverlay(Quad({150.0f, 150.0f, 200.0f, 200.0f}, green), 1);
            // The quad spans x from 100 to 300 but its clip ends at 200, so only the left half may
            // appear.
            target.SubmitOverlay(Quad({100.0f, 500.0f, 200.0f, 100.0f}, {0.0f, 0.0f, 1.0f}, nullptr, false,
                                      {100.0f, 500.0f, 100.0f, 100.0f}),
                                 0);
            // The mask's colour bytes are black; only its alpha may count, or the yellow would be
            // darkened.
            target.SubmitOverlay(Quad({100.0f, 700.0f, 200.0f, 100.0f}, {1.0f, 1.0f, 0.0f}, mask, true), 0);
            target.SubmitOverlay(Quad({100.0f, 380.0f, 200.0f, 60.0f}, magenta, oneChannel, true), 0);
            target.SubmitOverlay(Quad({100.0f, 820.0f, 200.0f, 60.0f}, magenta, oneChannel, false), 0);
        });
    engine->Frame(Frame);
    const Image image = Capture("overlay_layers");

    // Both squares cover (200, 200), where order 5 must win over order 1 although it was submitted
    // first. Only the green one reaches (320, 320).
    EXPECT_LT(Distance(ColorAtPixel(image, 200, 200), red), 0.01f);
    EXPECT_LT(Distance(ColorAtPixel(image, 320, 320), green), 0.01f);
    EXPECT_LT(Distance(ColorAtPixel(image, 150, 550), {0.0f, 0.0f, 1.0f}), 0.01f);
    EXPECT_GT(Distance(ColorAtPixel(image, 250, 550), {0.0f, 0.0f, 1.0f}), 0.3f);
    // Two texels stretched over 200 pixels meet at x = 200, and nearest filtering keeps that edge
    // sharp. So x = 150 lies well inside the covered half and x = 250 inside the clear one.
    EXPECT_LT(Distance(ColorAtPixel(image, 150, 750), {1.0f, 1.0f, 0.0f}), 0.01f);
    EXPECT_GT(Distance(ColorAtPixel(image, 250, 750), {1.0f, 1.0f, 0.0f}), 0.3f);
    // These rows are the middles of the two magenta quads, drawn with the mask flag set and unset;
    // both must look alike.
    for (const int y : {410, 850})
    {
        SCOPED_TRACE(y);
        EXPECT_LT(Distance(ColorAtPixel(image, 150, y), magenta), 0.01f);
        EXPECT_GT(Distance(ColorAtPixel(image, 250, y), magenta), 0.3f);
    }
}

// Below a render scale of 1 the frame goes into fewer pixels, depth included, and is stretched
// over the whole window; the screen layers keep to the display's pixels, clips too. At one pixel
// a point the automatic scale draws every pixel, as a scale of 1 does.
TEST_F(OverlayAndWindowTest, AtHalfScaleTheFrameIsDrawnInAQuarterOfThePixelsAndStretchedOverTheWindow)
{
    const Color4 red{1.0f, 0.0f, 0.0f};
    const Color4 blue{0.0f, 0.0f, 1.0f};
    const Color4 green{0.0f, 1.0f, 0.0f};
    const Color4 yellow{1.0f, 1.0f, 0.0f};
    // A near box in front of a far one, drawn first: only the depth keeps it in front.
    for (const auto& [name, z, size, color] :
         {std::tuple{"Near", 6.0f, 1.0f, green}, std::tuple{"Far", 12.0f, 6.0f, blue}})
    {
        SceneObject& box = engine->GetScenes().CreateObject(name);
        box.GetNode().SetPosition({0.0f, 0.0f, z});
        box.AddComponent<MeshRenderer>(MeshPrimitives::CreateBox(Vec3{size}),
                                       std::make_shared<Material>(Material::EnShader::Unlit, color));
    }
    engine->GetScenes().CreateObject("UI").AddComponent<OverlaySource>(
        [&](Renderer& target)
        {
            target.SubmitOverlay(Quad({100.0f, 100.0f, 200.0f, 200.0f}, red), 0);
            target.SubmitOverlay(Quad({100.0f, 820.0f, 200.0f, 100.0f}, yellow, nullptr, false,
                                      {100.0f, 820.0f, 100.0f, 100.0f}),
                                 0);
        });
    engine->Frame(Frame);
    const Image automatic = Capture("render_scale_automatic");
    EXPECT_FLOAT_EQ(renderer->GetStats().renderScale, 1.0f);
    renderer->SetRenderScale(RenderScale::Fixed(1.0f));
    engine->Frame(Frame);
    const Image whole = Capture("render_scale_whole");
    EXPECT_EQ(automatic.rgba, whole.rgba);

    renderer->SetRenderScale(RenderScale::Fixed(0.5f));
    engine->Frame(Frame);
    const Image half = Capture("render_scale_half");
    const RenderStats& stats = renderer->GetStats();
    EXPECT_EQ(stats.renderScale, 0.5f);
    EXPECT_EQ(std::pair(stats.drawWidth, stats.drawHeight), std::pair(270, 480));
    EXPECT_EQ(std::pair(stats.bufferWidth, stats.bufferHeight), std::pair(540, 960));
    ASSERT_EQ(std::pair(half.width, half.height), std::pair(540, 960));

    EXPECT_LT(Distance(ColorAt(half, {0.0f, 0.0f, 6.0f}), green), 0.01f);
    EXPECT_LT(Distance(ColorAt(half, {2.0f, 2.0f, 12.0f}), blue), 0.01f);
    EXPECT_LT(Distance(ColorAtPixel(half, 200, 200), red), 0.01f);
    EXPECT_LT(Distance(ColorAtPixel(half, 150, 870), yellow), 0.01f);
    EXPECT_GT(Distance(ColorAtPixel(half, 250, 870), yellow), 0.3f);
    // The quad's left edge, sharp at full scale, comes out of a pixel twice as wide.
    const Color4 outside = ColorAtPixel(whole, 99, 200, 0);
    EXPECT_LT(Distance(ColorAtPixel(whole, 100, 200, 0), red), 0.01f);
    EXPECT_GT(Distance(outside, red), 0.5f);
    const float edge = ColorAtPixel(half, 99, 200, 0).r;
    EXPECT_GT(edge, outside.r + 0.1f);
    EXPECT_LT(edge, red.r - 0.1f);
}

TEST_F(OverlayAndWindowTest, TheStatsKeyShowsThePanelAndTheFiguresStayReadable)
{
    engine->Frame(Frame);
    // The baseline has to be read before the key is fed.
    const int withoutPanel = renderer->GetStats().drawCalls;
    input->FeedKey(Input::EnKey::Stats);
    engine->Frame(Frame);
    EXPECT_TRUE(renderer->IsStatsOverlayVisible());
    // One more frame with the panel already visible, so the draw count includes it whether the key
    // took effect before or after the previous frame's drawing.
    engine->Frame(Frame);
    EXPECT_GT(renderer->GetStats().drawCalls, withoutPanel);
    EXPECT_GT(renderer->GetStats().frameMilliseconds, 0.0f);
    const Image image = Capture("stats_panel");
    // Green text on a dark panel at the top-left.
    bool isTextFound = false;
    // The rows count from the bottom, so 900 to 959 is the top strip of a picture 960 high. Glyph
    // strokes are thin, so each pixel is tried until one is bright in green but not in red, which
    // rules out white.
    for (int x = 0; x < 200 && !isTextFound; ++x)
    {
        for (int y = 900; y < 960 && !isTextFound; ++y)
        {
            const Color4 c = ColorAtPixel(image, x, y, 0);
            isTextFound = c.g > 0.8f && c.r < 0.7f;
        }
    }
    EXPECT_TRUE(isTextFound);
}

TEST_F(OverlayAndWindowTest, PlatformEventsReachInputInPixelsFromTheBottomLeft)
{
    engine->Frame(Frame);
    EXPECT_EQ(input->GetDisplaySize(), Vec2(540.0f, 960.0f));

    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    // SDL counts from the top-left corner, unlike the input's positions.
    press.button.x = 100;
    press.button.y = 200;
    SDL_PushEvent(&press);
    SDL_Event escape{};
    escape.type = SDL_KEYDOWN;
    escape.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&escape);
    engine->Frame(Frame);
    EXPECT_TRUE(input->IsPointerPressed());
    // The press is taken at the pixel's centre, hence the added half: x is 100.5, and y is flipped
    // to 960 - 200.5 = 759.5.
    EXPECT_NEAR(input->GetPointerPosition().x, 100.5f, 0.01f);
    EXPECT_NEAR(input->GetPointerPosition().y, 960.0f - 200.5f, 0.01f);
    EXPECT_TRUE(input->IsKeyPressed(Input::EnKey::Back));

    // A second finger while the mouse is down never takes the primary pointer.
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 7;
    // Touch positions are fractions of the window: 0.9 of 540 is 486, far enough from 100.5 to
    // show if the finger took over.
    finger.tfinger.x = 0.9f;
    finger.tfinger.y = 0.9f;
    SDL_PushEvent(&finger);
    engine->Frame(Frame);
    // No release was pushed, so the mouse button still counts as down from the earlier frame.
    EXPECT_TRUE(input->IsPointerHeld());
    EXPECT_NEAR(input->GetPointerPosition().x, 100.5f, 0.01f);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    engine->Frame(Frame);
    EXPECT_TRUE(window->IsQuitRequested());
}

// The window pumps the platform's events into the input before the input reads them, whatever
// order the two were added in: a press reaches the frame it happened before.
TEST(ModuleOrderOfTheWindowTest, APressReachesTheSameFrameWhenTheInputWasAddedFirst)
{
    Engine engine;
    Input& input = engine.AddModule<Input>();
    WindowSettings settings;
    settings.isHeadless = true;
    engine.AddModule<Window>(settings);
    engine.Frame(Frame);

    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    press.button.x = 10;
    press.button.y = 20;
    SDL_PushEvent(&press);
    // Just one frame runs after the push: if the input read its state before the window pumped
    // events, the press would show up a frame late.
    engine.Frame(Frame);
    EXPECT_TRUE(input.IsPointerPressed());
}

// Every shader body must also compile as GLSL ES 3.00, for phones and browsers.
TEST(ShaderSourceTest, EveryShaderCompilesAsGlslEs300)
{
    // A video driver chosen in the environment is respected. The hint has to be set before the
    // video subsystem starts.
    if (std::getenv("SDL_VIDEODRIVER") == nullptr)
    {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    }
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    // SDL reads these attributes when it creates the window and context, so they come first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_Window* sdlWindow = SDL_CreateWindow("es", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    // A failed window also gives a null context, so one check covers both failures.
    SDL_GLContext context = sdlWindow != nullptr ? SDL_GL_CreateContext(sdlWindow) : nullptr;
    if (context == nullptr)
    {
        if (sdlWindow != nullptr)
        {
            SDL_DestroyWindow(sdlWindow);
        }
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        GTEST_SKIP() << "no OpenGL ES 3.0 context here: " << SDL_GetError();
    }
    for (const ShaderSource& source : GlShaders::Sources())
    {
        const Result<unsigned int> program = GlShaders::Build(source, GlShaders::EsVersion);
        // An expectation, not an assertion: the loop goes on to report the other shaders, and the
        // clean-up below still runs.
        EXPECT_TRUE(program) << source.name << ": " << program.GetError();
        if (program)
        {
            // A built program belongs to the caller and must be deleted while its context is still
            // current.
            glDeleteProgram(*program);
        }
    }
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(sdlWindow);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

} // namespace
} // namespace fr
