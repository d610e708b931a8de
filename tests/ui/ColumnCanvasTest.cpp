#include "UiTestScreen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/ScreenFill.h"
#include "engine/ui/UiFactory.h"

#include <gtest/gtest.h>

namespace fr
{
namespace
{

// A column canvas holds the whole 1080x1920 reference inside the safe area, as wide as the
// reference at the largest scale that fits, centred across and the safe area's full height.
TEST(ColumnCanvas, FitsTheReferenceIntoTheSafeArea)
{
    struct Case
    {
        Rect2 safe;
        Rect2 column;
        float scale;
    };
    const Case cases[] = {
        {{0, 0, 540, 960}, {0, 0, 540, 960}, 0.5f},                      // 9:16: the whole screen
        {{0, 30, 540, 1080}, {0, 30, 540, 1080}, 0.5f},                  // taller: the full height
        {{0, 0, 1280, 720}, {437.5f, 0, 405, 720}, 0.375f},              // landscape: a centred column
        {{60, 0, 1560, 720}, {637.5f, 0, 405, 720}, 0.375f},             // with a cut-out on the left
        {{0, 150, 1280, 570}, {479.69f, 150, 320.625f, 570}, 0.296875f}, // above a banner
    };
    CanvasScaler scaler;
    for (const Case& c : cases)
    {
        float scale = 0.0f;
        const Rect2 column = scaler.ComputeColumn(c.safe, scale);
        EXPECT_NEAR(scale, c.scale, 1e-4f);
        EXPECT_NEAR(column.x, c.column.x, 0.01f);
        EXPECT_NEAR(column.y, c.column.y, 0.01f);
        EXPECT_NEAR(column.width, c.column.width, 0.01f);
        EXPECT_NEAR(column.height, c.column.height, 0.01f);
    }
}

class ColumnCanvasScreen : public UiTestScreen
{
protected:
    ColumnCanvasScreen() : UiTestScreen({1280.0f, 720.0f}) {}
};

// Taps and script clicks land where the column draws its buttons, and a strip kept for the
// banner lifts the column above it.
TEST_F(ColumnCanvasScreen, ButtonsInTheColumnAreHitWhereTheyAreDrawn)
{
    SceneObject& root = CreateRoot("Screen");
    UiFactory::AddCanvas(root);
    root.GetComponent<CanvasScaler>()->SetIsColumn(true);
    Button& corner = UiFactory::CreateButton(root, "Corner", "Corner", {200.0f, 100.0f});
    RectNode& rect = RectNode::Of(corner.GetObject());
    rect.SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
    rect.SetPivot({0.0f, 0.0f});
    int clicks = 0;
    corner.GetOnClick().Add([&clicks] { ++clicks; });
    Frame();
    // 0.375 pixels a unit, the column's left edge at 437.5.
    Tap({437.5f + 0.375f * 100.0f, 0.375f * 50.0f});
    EXPECT_EQ(clicks, 1);
    Tap({437.5f - 10.0f, 0.375f * 50.0f});
    EXPECT_EQ(clicks, 1) << "left of the column";

    m_ui.SetBottomInset(150.0f);
    Frame();
    const auto corners = rect.GetWorldCorners();
    const Vec2 bottomLeft = root.GetComponent<Canvas>()->WorldToScreen(corners[0]);
    EXPECT_NEAR(bottomLeft.y, 150.0f, 0.01f);
    EXPECT_NEAR(bottomLeft.x, 640.0f - 0.5f * 1080.0f * 570.0f / 1920.0f, 0.01f);
}

// A dialog's shade in a landscape column dims the whole screen, and follows the column when it
// makes room for a banner.
TEST_F(ColumnCanvasScreen, AScreenFillCoversTheWholeScreenNotOnlyTheColumn)
{
    SceneObject& root = CreateRoot("Screen");
    UiFactory::AddCanvas(root);
    root.GetComponent<CanvasScaler>()->SetIsColumn(true);
    SceneObject& shade = root.CreateChild("Shade");
    RectNode& rect = RectNode::Of(shade);
    shade.AddComponent<ScreenFill>();
    const Canvas& canvas = *root.GetComponent<Canvas>();
    for (const float inset : {0.0f, 150.0f})
    {
        SCOPED_TRACE(inset);
        m_ui.SetBottomInset(inset);
        Frame();
        Frame();
        const auto corners = rect.GetWorldCorners();
        const Vec2 low = canvas.WorldToScreen(corners[0]);
        const Vec2 high = canvas.WorldToScreen(corners[2]);
        EXPECT_NEAR(low.x, 0.0f, 0.5f);
        EXPECT_NEAR(low.y, 0.0f, 0.5f);
        EXPECT_NEAR(high.x, 1280.0f, 0.5f);
        EXPECT_NEAR(high.y, 720.0f, 0.5f);
    }
}

} // namespace
} // namespace fr
