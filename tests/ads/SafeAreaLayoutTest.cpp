#include "AdsFixture.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSystem.h"
#include "game/ads/AdsScreenAdjust.h"
#include "game/ads/SafeAreaAnchors.h"

#include <array>
#include <gtest/gtest.h>

namespace fr::testing
{
namespace
{

constexpr Vec2 Display{1080.0f, 2340.0f};
constexpr Rect2 NotchedSafeArea{0.0f, 0.0f, 1080.0f, 2250.0f}; // a 90-pixel cut-out at the top

struct AnchorCase
{
    const char* name;
    // Left, bottom, width and height in pixels: {60, 30, 960, 2280} reaches from (60, 30) to
    // (1020, 2310).
    Rect2 safeArea;
    float bannerHeight;
    AdPosition position;
    // The edges of the laid-out rectangle on the display, in pixels from the bottom left.
    Vec2 lowLeft;
    Vec2 highRight;
    // Tells whether a banner with a height was taken into account, not whether the rectangle
    // shrank: the centre and corner rows are adjusted and still get the full safe area.
    bool isAdjusted;
};

TEST(SafeAreaAnchorsTable, SafeAreaMinusTheBannersStrip)
{
    // The strip is cut from the safe area's edge, not from the display's. With side cut-outs the
    // bottom edge is 30 + 168 = 198, and under the notch a top banner leaves 2250 - 168 = 2082.
    // Centre and corner banners cut nothing, as they do not span an edge.
    const AnchorCase cases[] = {
        {"bottom banner",
         NotchedSafeArea,
         168.0f,
         AdPosition::Bottom,
         {0.0f, 168.0f},
         {1080.0f, 2250.0f},
         true},
        {"top banner", NotchedSafeArea, 168.0f, AdPosition::Top, {0.0f, 0.0f}, {1080.0f, 2082.0f}, true},
        {"centre banner",
         NotchedSafeArea,
         168.0f,
         AdPosition::Center,
         {0.0f, 0.0f},
         {1080.0f, 2250.0f},
         true},
        {"corner banner",
         NotchedSafeArea,
         168.0f,
         AdPosition::TopLeft,
         {0.0f, 0.0f},
         {1080.0f, 2250.0f},
         true},
        {"banner of no height",
         NotchedSafeArea,
         0.0f,
         AdPosition::Bottom,
         {0.0f, 0.0f},
         {1080.0f, 2250.0f},
         false},
        {"side cut-outs",
         {60.0f, 30.0f, 960.0f, 2280.0f},
         168.0f,
         AdPosition::Bottom,
         {60.0f, 198.0f},
         {1020.0f, 2310.0f},
         true},
    };
    for (const AnchorCase& c : cases)
    {
        const SafeAreaAnchors anchors =
            ComputeSafeAreaAnchors(c.safeArea, Display, c.bannerHeight, c.position);
        // Anchors are fractions of the display, so multiplying by its size gives pixels again. The
        // tolerance of a thousandth of a pixel absorbs the rounding of that round trip.
        const Vec2 lowLeft = anchors.anchorMin * Display;
        const Vec2 highRight = anchors.anchorMax * Display;
        EXPECT_NEAR(lowLeft.x, c.lowLeft.x, 1e-3f) << c.name;
        EXPECT_NEAR(lowLeft.y, c.lowLeft.y, 1e-3f) << c.name;
        EXPECT_NEAR(highRight.x, c.highRight.x, 1e-3f) << c.name;
        EXPECT_NEAR(highRight.y, c.highRight.y, 1e-3f) << c.name;
        EXPECT_EQ(anchors.isAdjusted, c.isAdjusted) << c.name;
    }
}

TEST(SafeAreaAnchorsTable, ADisplayWithoutASizeGivesTheWholeParent)
{
    // A size of zero cannot be divided by, so the whole parent, 0 to 1, is the expected answer
    // instead of infinities or NaN.
    const SafeAreaAnchors anchors =
        ComputeSafeAreaAnchors(NotchedSafeArea, {0.0f, 0.0f}, 168.0f, AdPosition::Bottom);
    EXPECT_EQ(anchors.anchorMin, Vec2(0.0f, 0.0f));
    EXPECT_EQ(anchors.anchorMax, Vec2(1.0f, 1.0f));
}

// A phone-shaped display with a cut-out, the mediator's banner as configured, and a screen root
// with the layout component.
struct LayoutWorld
{
    LayoutWorld(bool isBannerOn, const char* option)
        : world(QuickStandIns(option), [isBannerOn](Ads& ads) { ads.SetBannerAd(isBannerOn); })
    {
        Input& input = world.engine.AddModule<Input>();
        input.SetDisplaySize(Display);
        input.SetSafeAreaOverride(NotchedSafeArea);
        SceneObject& root = world.engine.GetScenes().CreateObject("Menu Root");
        rect = &root.AddComponent<RectNode>();
        rect->SetAnchors(AuthoredMin, AuthoredMax);
        adjust = &root.AddComponent<AdsScreenAdjust>();
    }
    // These differ on both axes from every fit the tests expect, where x runs from 0 to 1, so an
    // untouched rectangle can be told from a fitted one.
    static constexpr Vec2 AuthoredMin{0.1f, 0.2f};
    static constexpr Vec2 AuthoredMax{0.9f, 0.8f};

    // Exact comparison is right here: anchors nobody has written are still the very floats that
    // were set.
    bool IsAuthored() const
    {
        return rect->GetAnchorMin() == AuthoredMin && rect->GetAnchorMax() == AuthoredMax;
    }

    AdsWorld world;
    // Both pointers are borrowed from the root object inside world's engine, so they must not be
    // used after world is gone.
    RectNode* rect = nullptr;
    AdsScreenAdjust* adjust = nullptr;
};

TEST(AdsScreenAdjustLayout, FitsOnceTheMediatorsBannerHasLoaded)
{
    LayoutWorld layout(true, "admob:banner=168,latency=0.5");
    layout.world.Frames(2);
    EXPECT_TRUE(layout.IsAuthored()) << "the banner has not loaded yet";
    // These frames carry the load past its half second of latency. The fit then starts 168 / 2340,
    // about 0.072, up the display and ends at 2250 / 2340, about 0.962.
    layout.world.Frames(4);
    EXPECT_TRUE(layout.adjust->IsAdjusted());
    EXPECT_NEAR(layout.rect->GetAnchorMin().x, 0.0f, 1e-6f);
    EXPECT_NEAR(layout.rect->GetAnchorMin().y, 168.0f / 2340.0f, 1e-6f);
    EXPECT_NEAR(layout.rect->GetAnchorMax().x, 1.0f, 1e-6f);
    EXPECT_NEAR(layout.rect->GetAnchorMax().y, 2250.0f / 2340.0f, 1e-6f);
}

TEST(AdsScreenAdjustLayout, NeverTouchesTheRectangleWithoutTheMediatorsBanner)
{
    // Two ways to have no banner: the first option could load one but the facade has it switched
    // off, the second has it switched on but the network fills no request.
    for (const char* option : {"admob:banner=168", "admob:fill=0"})
    {
        // The std::string makes this compare the text; two const char pointers would be compared
        // by address.
        LayoutWorld layout(std::string(option) == "admob:fill=0", option);
        layout.world.Frames(10);
        EXPECT_TRUE(layout.IsAuthored()) << option;
        EXPECT_FALSE(layout.adjust->IsAdjusted()) << option;
    }
}

TEST(AdsScreenAdjustLayout, ABannerOfNoHeightKeepsFittingTheSafeArea)
{
    LayoutWorld layout(true, "admob:banner=0");
    layout.world.Frames(3);
    EXPECT_FALSE(layout.adjust->IsAdjusted());
    EXPECT_NEAR(layout.rect->GetAnchorMin().y, 0.0f, 1e-6f);
    EXPECT_NEAR(layout.rect->GetAnchorMax().y, 2250.0f / 2340.0f, 1e-6f);
    // Puts the authored anchors back behind the component's back. As it is still not adjusted, it
    // fits again on the next frame and overwrites them.
    layout.rect->SetAnchors(LayoutWorld::AuthoredMin, LayoutWorld::AuthoredMax);
    layout.world.Frames(1);
    EXPECT_FALSE(layout.IsAuthored()) << "set again every frame";
}

// The phone-shaped display with the mediator's banner at a position, and a screen root with the
// layout component in a column canvas.
struct ColumnWorld
{
    explicit ColumnWorld(AdPosition position)
        : world(QuickStandIns("admob:banner=168,latency=0.5"),
                [position](Ads& ads)
                {
                    ads.SetBannerAd(true);
                    ads.SetBannerPosition(position);
                })
    {
        Input& input = world.engine.AddModule<Input>();
        input.SetDisplaySize(Display);
        input.SetSafeAreaOverride(NotchedSafeArea);
        ui = &world.engine.AddModule<UiSystem>();
        SceneObject& screen = world.engine.GetScenes().CreateObject("Screen");
        canvas = &UiFactory::AddCanvas(screen, 0, 0.0f);
        screen.GetComponent<CanvasScaler>()->SetIsColumn(true);
        SceneObject& root = screen.CreateChild("Menu Root");
        rect = &RectNode::Of(root);
        rect->SetFill();
        adjust = &root.AddComponent<AdsScreenAdjust>();
    }

    AdsWorld world;
    UiSystem* ui = nullptr;
    const Canvas* canvas = nullptr;
    RectNode* rect = nullptr;
    const AdsScreenAdjust* adjust = nullptr;
};

// A screen root in a column canvas: the column already keeps to the safe area, so the fit is the
// banner's strip taken into the column's frame, not the display's fractions once more.
TEST(AdsScreenAdjustLayout, InAColumnTheBannersStripIsTakenFromTheColumn)
{
    struct Case
    {
        AdPosition position;
        Vec2 anchorMin;
        Vec2 anchorMax;
    };
    const Case cases[] = {
        {AdPosition::Top, {0.0f, 0.0f}, {1.0f, 2082.0f / 2250.0f}},
        {AdPosition::Bottom, {0.0f, 168.0f / 2250.0f}, {1.0f, 1.0f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.position));
        ColumnWorld column(c.position);
        column.world.Frames(6);
        ASSERT_TRUE(column.adjust->IsAdjusted());
        EXPECT_NEAR(column.rect->GetAnchorMin().x, c.anchorMin.x, 1e-4f);
        EXPECT_NEAR(column.rect->GetAnchorMin().y, c.anchorMin.y, 1e-4f);
        EXPECT_NEAR(column.rect->GetAnchorMax().x, c.anchorMax.x, 1e-4f);
        EXPECT_NEAR(column.rect->GetAnchorMax().y, c.anchorMax.y, 1e-4f);
    }
}

// The column makes room for a bottom banner a frame after the fit (the banner clearance hands the
// toolkit its strip each frame), and the facade's own bottom banner may stand under a top banner
// of the mediator's: the rectangle ends on the display at the safe area minus the banners' strips,
// never with a strip counted twice.
TEST(AdsScreenAdjustLayout, AColumnThatMakesRoomLaterKeepsTheRectangleOnTheSameStrip)
{
    struct Case
    {
        AdPosition position;
        float bottomInset;
        float low;
        float high;
    };
    const Case cases[] = {
        {AdPosition::Bottom, 168.0f, 168.0f, 2250.0f},
        {AdPosition::Top, 100.0f, 100.0f, 2082.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.position));
        ColumnWorld column(c.position);
        column.world.Frames(6);
        ASSERT_TRUE(column.adjust->IsAdjusted());
        column.ui->SetBottomInset(c.bottomInset);
        column.world.Frames(3);
        const std::array<Vec3, 4> corners = column.rect->GetWorldCorners();
        EXPECT_NEAR(column.canvas->WorldToScreen(corners[0]).y, c.low, 0.5f);
        EXPECT_NEAR(column.canvas->WorldToScreen(corners[2]).y, c.high, 0.5f);
    }
}

} // namespace
} // namespace fr::testing
