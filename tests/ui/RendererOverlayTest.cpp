/*
 * Runs the UI toolkit inside a whole engine on a headless window and checks the picture that the
 * renderer hands back. Each test builds a canvas and runs at least one frame, so that rectangles
 * and layers are current before anything is measured. The checks compare captured pixels with a
 * CPU raster of the same draw lists or with known colours, and canvas coordinates with the
 * camera's own projection. UI points count y from the bottom and captured rows count from the top,
 * so pixel lookups turn y into height - 1 - y.
 */
#include "DrawListRaster.h"
#include "SampleMenu.h"
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "engine/window/Window.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace fr
{
namespace
{

// The toolkit's layers through the real renderer on a headless window (llvmpipe); skipped where
// the machine has no GL.
class RendererOverlayTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        WindowSettings settings;
        settings.isHeadless = true;
        m_window = &m_engine.AddModule<Window>(settings);
        m_input = &m_engine.AddModule<Input>();
        m_ui = &m_engine.AddModule<UiSystem>();
        // The renderer takes the window's pointer, so the window module has to exist before this
        // line.
        m_renderer = &m_engine.AddModule<Renderer>(m_window);
        if (!m_renderer->IsDrawing())
        {
            // The skip also leaves SetUp, and googletest then does not run the test body, so no
            // test meets the camera pointer while it is still null.
            GTEST_SKIP() << "no GL context (" << m_window->GetGlDescription() << ")";
        }
        m_camera = &m_engine.GetScenes().CreateObject("Main Camera").AddComponent<Camera>();
        // Solid black matches the opaque black that the CPU reference image starts from; another
        // clear colour would shift every pixel that the UI leaves uncovered or half covered.
        m_camera->SetClear(Camera::EnClear::SolidColor);
        m_camera->SetBackgroundColor({0, 0, 0});
    }

    Engine m_engine;
    Window* m_window = nullptr;
    Input* m_input = nullptr;
    UiSystem* m_ui = nullptr;
    Renderer* m_renderer = nullptr;
    Camera* m_camera = nullptr;
};

TEST_F(RendererOverlayTest, TheRendererDrawsTheLayersAsTheCpuRasteriserDoes)
{
    SceneObject& root = m_engine.GetScenes().CreateObject("Canvas");
    UiFactory::AddCanvas(root);
    RectNode::Of(UiFactory::CreateImage(root, "Background", Color4::FromHex(0x14213d)).GetObject()).SetFill();
    Button& button = UiFactory::CreateButton(root, "Start", "スタート START", {800, 200});
    RectNode::Of(button.GetObject()).SetAnchoredPosition({0, 300});
    UiImage& dot = UiFactory::CreateImage(root, "Dot", Color4::FromHex(0xfca311), 60);
    RectNode::Of(dot.GetObject()).SetSizeDelta({120, 120});
    RectNode::Of(dot.GetObject()).SetAnchoredPosition({0, -300});
    m_engine.RunFrames(2, 1.0f / 60.0f);

    fr::Image frame;
    ASSERT_TRUE(m_renderer->CaptureFrame(frame));
    const std::filesystem::path folder = std::filesystem::path(FR_MEDIA_DIR).parent_path() / "screenshots";
    std::filesystem::create_directories(folder);
    frame.SavePng((folder / "ui_renderer.png").string());

    const Vec2 size = m_window->GetPixelSize();
    // The layers are drawn in list order onto one image, so later layers blend over earlier ones.
    RasterImage expected(static_cast<int>(size.x), static_cast<int>(size.y), {0, 0, 0, 1});
    for (const UiSystem::Layer& layer : m_ui->GetLayers())
    {
        expected.Draw(layer.drawList);
    }
    // Flat areas agree; edges and glyphs differ only by filtering.
    const auto screenOf = [](Component& widget, Vec2 offset)
    {
        const auto corners = RectNode::Of(widget.GetObject()).GetWorldCorners();
        return Vec2((corners[0] + corners[2]) * 0.5f) + offset;
    };
    // One point on the button's face beside its label, one in the middle of the dot and one on the
    // bare background near the bottom-left corner.
    for (const Vec2 point : {screenOf(button, {-150, 40}), screenOf(dot, {0, 0}), Vec2(20, 20)})
    {
        // For example, y = 20 in a picture 960 rows high is read from row 939, while the CPU image
        // takes y as it is.
        const Color4 drawn =
            frame.GetPixel(static_cast<int>(point.x), frame.height - 1 - static_cast<int>(point.y));
        const Color4 reference = expected.At(static_cast<int>(point.x), static_cast<int>(point.y));
        // A tolerance of 0.02 is about five steps of an 8-bit channel.
        EXPECT_NEAR(drawn.r, reference.r, 0.02f) << point.x << "," << point.y;
        EXPECT_NEAR(drawn.g, reference.g, 0.02f) << point.x << "," << point.y;
        EXPECT_NEAR(drawn.b, reference.b, 0.02f) << point.x << "," << point.y;
    }
    // The label left dark ink on the white button.
    const Vec2 label = screenOf(button, {0, 0});
    // Counts dark pixels along one row, 300 pixels wide, through the label's centre. The face is
    // white, so a red value below 0.5 comes from the text.
    int ink = 0;
    for (int x = static_cast<int>(label.x) - 150; x < static_cast<int>(label.x) + 150; ++x)
    {
        ink += frame.GetPixel(x, frame.height - 1 - static_cast<int>(label.y)).r < 0.5f ? 1 : 0;
    }
    EXPECT_GT(ink, 10);
}

TEST_F(RendererOverlayTest, TheSampleMenuThroughTheRenderer)
{
    const SampleMenu menu = SampleMenu::Build(m_engine.GetScenes());
    // The first frame lays the menu out; the scroll position and the button centres below depend
    // on it.
    m_engine.RunFrames(1, 1.0f / 60.0f);
    menu.list->SetVerticalNormalizedPosition(0.6f);
    const auto centreOf = [](Component& widget)
    {
        const auto corners = RectNode::Of(widget.GetObject()).GetWorldCorners();
        return Vec2((corners[0] + corners[2]) * 0.5f);
    };
    // The press is only fed here; the next frame handles it and puts the third button in its
    // pressed state.
    m_input->FeedPointerDown(centreOf(*menu.states[2]));
    m_engine.RunFrames(1, 1.0f / 60.0f);
    // Hover is set by a direct call, since the one pointer is already busy holding another button.
    // The frame after it carries the new colour into the layers.
    menu.states[1]->OnPointerEnter();
    m_engine.RunFrames(1, 1.0f / 60.0f);

    fr::Image frame;
    ASSERT_TRUE(m_renderer->CaptureFrame(frame));
    const std::filesystem::path folder = std::filesystem::path(FR_MEDIA_DIR).parent_path() / "screenshots";
    std::filesystem::create_directories(folder);
    frame.SavePng((folder / "ui_sample_renderer.png").string());

    // Each state's colour, away from its label.
    const Color4 expected[] = {{1, 1, 1, 1}, SampleMenu::Highlighted, SampleMenu::Pressed};
    // The disabled button is left out: its colour is translucent, so the result would depend on
    // what lies beneath it.
    for (int i = 0; i < 3; ++i)
    {
        const auto corners =
            RectNode::Of(menu.states[static_cast<std::size_t>(i)]->GetObject()).GetWorldCorners();
        // Samples 12 pixels in from the left edge, halfway between the bottom-left and top-left
        // corners.
        const int x = static_cast<int>(corners[0].x) + 12;
        const int y = static_cast<int>((corners[0].y + corners[1].y) * 0.5f);
        const Color4 drawn = frame.GetPixel(x, frame.height - 1 - y);
        EXPECT_NEAR(drawn.r, expected[i].r, 0.02f) << i;
        EXPECT_NEAR(drawn.g, expected[i].g, 0.02f) << i;
        EXPECT_NEAR(drawn.b, expected[i].b, 0.02f) << i;
    }
}

// Takes the panel's world corners through two separate routes, the camera's projection and the
// canvas's own mapping, and expects the same pixel from both to within 0.05.
TEST_F(RendererOverlayTest, ACameraCanvasMatchesWhatTheCameraProjects)
{
    // The camera is moved and turned so that a mapping that ignores its placement cannot pass by
    // luck.
    m_camera->GetNode().SetPlacement({1, 2, 3}, EulerToQuat(15, -40, 0));
    m_camera->SetFieldOfView(45.0f);
    SceneObject& root = m_engine.GetScenes().CreateObject("Result");
    Canvas& canvas = UiFactory::AddCanvas(root);
    canvas.SetCamera(&m_camera->GetObject());
    canvas.SetPlaneDistance(1.0f);
    UiImage& panel = UiFactory::CreateImage(root, "Panel");
    RectNode::Of(panel.GetObject()).SetSizeDelta({300, 200});
    // Off centre on both axes, so that a wrong scale or a flipped sign moves the corners visibly.
    RectNode::Of(panel.GetObject()).SetAnchoredPosition({-200, 500});
    m_engine.RunFrames(1, 1.0f / 60.0f);

    for (const Vec3& corner : RectNode::Of(panel.GetObject()).GetWorldCorners())
    {
        const Vec3 projected = m_camera->WorldToScreenPoint(corner);
        const Vec2 ours = canvas.WorldToScreen(corner);
        EXPECT_NEAR(projected.x, ours.x, 0.05f);
        EXPECT_NEAR(projected.y, ours.y, 0.05f);
        // The canvas plane faces the camera squarely, so each corner has the same depth, the plane
        // distance of 1.
        EXPECT_NEAR(projected.z, 1.0f, 1e-3f);
    }
}

// A run that draws no frames (headless) still gets the screen's layers in a picture, handed over
// once however many pictures the frame takes: a half-clear panel drawn twice would come out
// brighter.
TEST_F(RendererOverlayTest, APictureOfAFrameThatDrewNothingHasTheScreenLayersOnce)
{
    SceneObject& root = m_engine.GetScenes().CreateObject("Canvas");
    UiFactory::AddCanvas(root);
    // Half-clear white over black gives 0.5 * 255, about 128. A second pass would give 0.75 * 255,
    // about 191, far outside the tolerance of 3.
    RectNode::Of(UiFactory::CreateImage(root, "Veil", Color4{1.0f, 1.0f, 1.0f, 0.5f}).GetObject()).SetFill();
    m_engine.SetIsRenderingEnabled(false);
    m_engine.RunFrames(2, 1.0f / 60.0f);

    for (int picture = 0; picture < 2; ++picture)
    {
        fr::Image frame;
        ASSERT_TRUE(m_renderer->CaptureFrame(frame));
        // Index of the red byte of the middle pixel, at four bytes a pixel: for 540x960 it is (480
        // * 540 + 270) * 4 = 1037880. No flip is needed, as the veil covers the whole screen
        // evenly.
        const std::size_t middle =
            (static_cast<std::size_t>(frame.height / 2) * frame.width + frame.width / 2) * 4;
        EXPECT_NEAR(frame.rgba[middle], 128, 3) << "picture " << picture;
    }
}

} // namespace
} // namespace fr
