/*
 * Drives the desktop ads from the facade down to what the overlay puts on the screen, checking
 * scene objects, texts and rendered pixels. A test builds one OverlayWorld, asks its AdsManager
 * for a showing or a banner, then runs frames so that the request reaches the overlay before its
 * parts are looked at. Wherever a full-screen ad is shown the viewer is manual, so it stays up
 * until the test presses the overlay's close button. The screenshot test alone has a window and a
 * renderer; in the other tests both pointers stay null.
 */
#include "AdsFixture.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "engine/window/Window.h"
#include "game/ads/AdsManager.h"
#include "platform/ads/standin/StandInAdOverlay.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace fr::testing
{
namespace
{

// The stand-ins with the UI toolkit (and, where the machine has GL, a headless window and the
// renderer), the mediator, the facade and a sample menu screen under them.
class OverlayWorld
{
public:
    // The default option replaces the quick 0.25 s ad with one of 5 s that nobody closes, so a
    // test can look at the placeholder over many frames. Loads still answer without latency.
    explicit OverlayWorld(bool isDrawing, const char* option = "all:player=manual,length=5")
    {
        if (isDrawing)
        {
            WindowSettings windowSettings;
            windowSettings.isHeadless = true;
            window = &engine.AddModule<Window>(windowSettings);
        }
        input = &engine.AddModule<Input>();
        ui = &engine.AddModule<UiSystem>();
        if (isDrawing)
        {
            // Takes the window made above, which is why the window is added first and under the
            // same condition.
            renderer = &engine.AddModule<Renderer>(window);
        }
        platform = &engine.AddModule<StandInAdPlatform>(QuickStandIns(option));
        engine.AddModule<GameContext>(engine, GameServices{});
        SceneManager& scenes = engine.GetScenes();
        scenes.CreateObject(Ads::c_ObjectName).AddComponent<Ads>();
        BuildSampleScreen(scenes.CreateObject("Title Canvas"));
        // The facade comes last, when the networks, the context and the mediator's object already
        // exist in the engine it is given.
        manager = std::make_unique<AdsManager>(engine);
    }

    static void BuildSampleScreen(SceneObject& root)
    {
        UiFactory::AddCanvas(root, 0);
        // The screenshot test tells this screen from an ad by its colour: 0x3a7bd5 is about 0.23
        // red and 0.84 blue, well past the 0.2 margin asked for there.
        UiImage& sky = UiFactory::CreateImage(root, "Background", Color4::FromHex(0x3a7bd5));
        RectNode::Of(sky.GetObject()).SetFill();
        Text& title =
            UiFactory::CreateText(root, "Title", "FINGERTIP RALLY", 110.0f, Color4::FromHex(0xffffff));
        title.SetAlignment(Text::EnAlignment::MiddleCenter);
        RectNode& titleRect = RectNode::Of(title.GetObject());
        titleRect.SetAnchors({0.5f, 0.7f}, {0.5f, 0.7f});
        titleRect.SetSizeDelta({1000.0f, 160.0f});
        Button& start = UiFactory::CreateButton(root, "StartButton", "START", {520.0f, 160.0f});
        RectNode::Of(start.GetObject()).SetAnchors({0.5f, 0.35f}, {0.5f, 0.35f});
    }

    void Frames(int count) { engine.RunFrames(count, AdsWorld::FrameSeconds); }
    // Null while the platform has no overlay object; the first test runs a frame before it asserts
    // that there is one.
    StandInAdOverlay* Overlay() const
    {
        SceneObject* object = platform->GetOverlay();
        return object != nullptr ? object->GetComponent<StandInAdOverlay>() : nullptr;
    }
    // The path is followed from the overlay's root, names joined by slashes. The overlay and the
    // part must both exist, so call it after at least one frame.
    SceneObject& Part(const char* path) const { return *platform->GetOverlay()->FindChild(path); }

    // Draws the last frame again, keeps the picture in screenshots/<name>.png for people to look
    // at, and returns the colours at the pixels asked for (x from the left, y from the bottom).
    std::vector<Color4> Capture(const std::string& name, const std::vector<std::pair<int, int>>& pixels)
    {
        Image image;
        // An empty result stands for a failed capture, so callers assert the number of colours
        // before they index them.
        if (!renderer->CaptureFrame(image))
        {
            return {};
        }
        const std::filesystem::path folder = std::filesystem::current_path() / "screenshots";
        std::filesystem::create_directories(folder);
        image.SavePng((folder / (name + ".png")).string());
        std::vector<Color4> colours;
        for (const auto& [x, y] : pixels)
        {
            // Image rows count from the top, the probes from the bottom: in a picture 1920 pixels
            // high, y = 4 reads row 1915.
            colours.push_back(image.GetPixel(x, image.height - 1 - y));
        }
        return colours;
    }

    LogCapture log;
    Engine engine;
    Window* window = nullptr;
    Input* input = nullptr;
    UiSystem* ui = nullptr;
    Renderer* renderer = nullptr;
    StandInAdPlatform* platform = nullptr;
    // Declared after the engine and so destroyed before it, while the engine it was built on still
    // exists.
    std::unique_ptr<AdsManager> manager;
};

TEST(StandInOverlayScreen, ThePlaceholderFollowsTheShowingAndItsCloseButtonEndsIt)
{
    OverlayWorld world(false);
    world.Frames(1);
    ASSERT_NE(world.Overlay(), nullptr);
    EXPECT_FALSE(world.Part("Placeholder").IsActiveSelf());

    ASSERT_TRUE(world.manager->Show(AdsManager::EnPlacementID::video));
    world.Frames(1);
    ASSERT_TRUE(world.Part("Placeholder").IsActiveSelf());
    EXPECT_EQ(world.Part("Placeholder/Content/Title").GetComponent<Text>()->GetText(), "STAND-IN AD");
    EXPECT_EQ(world.Part("Placeholder/Content/Countdown").GetComponent<Text>()->GetText(), "Ends in 5 s");
    // Nine frames since Show make 1.125 s; 5 less that is 3.875, which reads as 4 when rounded up
    // to whole seconds.
    world.Frames(8);
    EXPECT_EQ(world.Part("Placeholder/Content/Countdown").GetComponent<Text>()->GetText(), "Ends in 4 s");

    // Pressed with more than 3 s left, so the showing counts as closed early. The two frames after
    // it let the ending reach the facade and the overlay hide the placeholder.
    ASSERT_TRUE(world.Overlay()->GetCloseButton()->Click());
    world.Frames(2);
    EXPECT_FALSE(world.Part("Placeholder").IsActiveSelf());
    EXPECT_TRUE(world.manager->IsEnd());
    EXPECT_EQ(world.manager->Result(), AdsManager::EnResult::Skipped) << "PlatformAds' video closed early";
}

TEST(StandInOverlayScreen, BannerStripsSitAtTheirEdgeWithTheirHeight)
{
    OverlayWorld world(false, "admob:banner=150");
    world.ui->SetScreenSize({1080.0f, 1920.0f}); // the reference size: one unit a pixel
    world.manager->ShowBanner(AdPosition::Bottom, world.manager->AdMobBannerUnitId());
    world.Frames(3);
    SceneObject& strip = world.Part("Banners/Banner");
    ASSERT_TRUE(strip.IsActiveSelf());
    RectNode& rect = RectNode::Of(strip);
    // Anchors from (0, 0) to (1, 0) stretch the strip across the whole width of the bottom edge,
    // which leaves its thickness to the size checked below.
    EXPECT_EQ(rect.GetAnchorMin(), Vec2(0.0f, 0.0f));
    EXPECT_EQ(rect.GetAnchorMax(), Vec2(1.0f, 0.0f));
    EXPECT_NEAR(rect.GetSize().y, 150.0f, 1e-3f);
    world.manager->HideBanner(AdPosition::Bottom);
    world.Frames(1);
    // Reads the reference taken while the banner was up: hiding switches the strip's object off
    // and does not destroy it.
    EXPECT_FALSE(strip.IsActiveSelf());
}

// Without a height of its own a banner is as tall as a phone's: 50 points, in the display's
// pixels.
TEST(StandInOverlayScreen, ABannerOfNoSetHeightIsFiftyPointsAtTheDisplaysDensity)
{
    for (const float pixelsPerPoint : {1.0f, 3.0f})
    {
        SCOPED_TRACE(pixelsPerPoint);
        OverlayWorld world(false, "admob:latency=0");
        // Set before the banner is asked for, since its height is worked out from the density: 50
        // pixels at 1, 150 at 3.
        world.input->SetPixelsPerPoint(pixelsPerPoint);
        world.Frames(1);
        world.manager->ShowBanner(AdPosition::Bottom, world.manager->AdMobBannerUnitId());
        world.Frames(3);
        EXPECT_NEAR(world.manager->GetBottomBannerHeight(), 50.0f * pixelsPerPoint, 1e-3f);
    }
}

TEST(StandInOverlayScreen, ScreenshotsOfAnInterstitialAndOfTheBanner)
{
    OverlayWorld world(true, "all:player=manual,length=5,banner=150");
    if (!world.renderer->IsDrawing())
    {
        GTEST_SKIP() << "no GL context: screenshots skipped";
    }
    const Vec2 size = world.window->GetPixelSize();
    const int x = static_cast<int>(size.x) / 8;
    // The low probe lies inside the 150-pixel strip. The other, an eighth across and halfway up,
    // falls between the button anchored at 0.35 of the height and the title at 0.7, so it meets
    // plain background.
    const std::vector<std::pair<int, int>> probes = {{x, 4}, {x, static_cast<int>(size.y) / 2}};
    world.manager->ShowBanner(AdPosition::Bottom, world.manager->AdMobBannerUnitId());
    world.Frames(3);
    const std::vector<Color4> banner = world.Capture("ads_banner_over_title", probes);
    ASSERT_EQ(banner.size(), 2u);
    EXPECT_GT(banner[0].g, banner[0].r + 0.2f) << "the AdMob strip's green at the bottom edge";
    EXPECT_GT(banner[1].b, banner[1].r + 0.2f) << "the sample screen's blue above it";

    ASSERT_TRUE(world.manager->Show(AdsManager::EnPlacementID::video));
    world.Frames(9);
    const std::vector<Color4> interstitial = world.Capture("ads_interstitial", probes);
    ASSERT_EQ(interstitial.size(), 2u);
    EXPECT_LT(interstitial[1].b, 0.3f) << "the dark placeholder covers the screen";
}

} // namespace
} // namespace fr::testing
