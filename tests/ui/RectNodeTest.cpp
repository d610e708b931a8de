/*
 * Checks the geometry of rectangles: how anchors, pivot, size and position turn into local and
 * world coordinates, and how a canvas scales to the screen. A table of anchor cases is run against
 * several parent sizes, and further tests resize parents, move nodes directly and read world
 * corners of overlay and camera canvases. Plain rectangles are checked right after the setters,
 * without a frame. Tests that go through a canvas set the display size or camera first and call
 * Frame() before reading.
 */
#include "engine/ui/RectNode.h"

#include "UiTestScreen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiFactory.h"

#include <gtest/gtest.h>

namespace fr
{
namespace
{

// Allows for float rounding, in the units of the values compared: canvas units, pixels or world
// units.
constexpr float Tolerance = 1e-3f;

void ExpectNear(Vec2 actual, Vec2 expected)
{
    EXPECT_NEAR(actual.x, expected.x, Tolerance);
    EXPECT_NEAR(actual.y, expected.y, Tolerance);
}

// One set-up and the result it should give. The expected values are functions of the parent's
// size, so one entry serves several parents; as plain function pointers they take only lambdas
// without captures.
struct RectCase
{
    const char* name;
    Vec2 anchorMin;
    Vec2 anchorMax;
    Vec2 pivot;
    Vec2 sizeDelta;
    Vec2 anchoredPosition;
    // Expected from the parent's size P (the parent's pivot is its centre).
    Vec2 (*size)(Vec2 P);
    Vec2 (*localPosition)(Vec2 P);
};

// The size is the parent's size times the distance between the anchors, plus sizeDelta. The
// position is the point between the anchors picked by the pivot, plus anchoredPosition, measured
// from the parent's centre. The bottom band in 1080x1920 is therefore 1080 x 150 at y -960 + 10 =
// -950.
const RectCase RectCases[] = {
    {"centred",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {200, 100},
     {0, 0},
     [](Vec2) { return Vec2(200, 100); },
     [](Vec2)
     {
         return Vec2(0, 0);
     }},
    {"top-left corner",
     {0, 1},
     {0, 1},
     {0, 1},
     {300, 80},
     {20, -30},
     [](Vec2) { return Vec2(300, 80); },
     [](Vec2 P)
     {
         // In 1080x1920 this is (-540 + 20, 960 - 30) = (-520, 930).
         return Vec2(-P.x / 2 + 20, P.y / 2 - 30);
     }},
    {"stretched with margins",
     {0, 0},
     {1, 1},
     {0.5f, 0.5f},
     {-40, -100},
     {0, 0},
     [](Vec2 P) { return P - Vec2(40, 100); },
     [](Vec2)
     {
         // The negative size is split evenly around the centred pivot: margins of 20 at the sides
         // and 50 above and below, with no shift.
         return Vec2(0, 0);
     }},
    {"bottom band",
     {0, 0},
     {1, 0},
     {0.5f, 0},
     {0, 150},
     {0, 10},
     [](Vec2 P) { return Vec2(P.x, 150); },
     [](Vec2 P)
     {
         return Vec2(0, -P.y / 2 + 10);
     }},
    {"right edge",
     {1, 0.5f},
     {1, 0.5f},
     {1, 0.5f},
     {100, 100},
     {-10, 0},
     [](Vec2) { return Vec2(100, 100); },
     [](Vec2 P)
     {
         return Vec2(P.x / 2 - 10, 0);
     }},
    {"left half, pivot off-centre",
     {0, 0},
     {0.5f, 1},
     {0.25f, 0.75f},
     {0, 0},
     {5, 5},
     [](Vec2 P) { return Vec2(P.x / 2, P.y); },
     [](Vec2 P)
     {
         // The pivot is a quarter along a rectangle half as wide as the parent. In 800x600 x is
         // -400 + 100 + 5 = -295 and y is -300 + 450 + 5 = 155.
         return Vec2(-P.x / 2 + P.x * 0.5f * 0.25f + 5, -P.y / 2 + P.y * 0.75f + 5);
     }},
};

class RectNodeTest : public UiTestScreen
{
};

TEST_F(RectNodeTest, RectanglesFollowAnchorsPivotSizeAndPositionForEveryParentSize)
{
    SceneObject& parentObject = CreateRoot("Parent");
    RectNode& parent = parentObject.AddComponent<RectNode>();
    for (const Vec2 parentSize : {Vec2(1080, 1920), Vec2(540, 960), Vec2(800, 600)})
    {
        parent.SetSizeDelta(parentSize);
        for (const RectCase& c : RectCases)
        {
            // Names the case and the parent's size in a failure message, since the same checks run
            // for all combinations.
            SCOPED_TRACE(std::string(c.name) + " in " + std::to_string(parentSize.x) + "x" +
                         std::to_string(parentSize.y));
            SceneObject& object = parentObject.CreateChild(c.name);
            RectNode& rect = object.AddComponent<RectNode>();
            rect.SetAnchors(c.anchorMin, c.anchorMax);
            rect.SetPivot(c.pivot);
            rect.SetSizeDelta(c.sizeDelta);
            rect.SetAnchoredPosition(c.anchoredPosition);

            const Vec2 size = c.size(parentSize);
            ExpectNear(rect.GetSize(), size);
            const Rect2 local = rect.GetRect();
            // The rectangle is measured from its pivot. The left half in 800x600 is 400x600 and
            // starts at (-100, -450).
            ExpectNear({local.x, local.y}, -c.pivot * size);
            const Vec3 position = object.GetNode().GetLocalPosition();
            ExpectNear({position.x, position.y}, c.localPosition(parentSize));
            // Removed before the next case, so the parent does not collect children.
            m_engine.GetScenes().Destroy(object);
        }
        Frame();
    }
}

TEST_F(RectNodeTest, ParentChangesReachChildrenAtOnce)
{
    SceneObject& parentObject = CreateRoot("Parent");
    RectNode& parent = parentObject.AddComponent<RectNode>();
    parent.SetSizeDelta({400, 400});
    SceneObject& childObject = parentObject.CreateChild("Child");
    RectNode& child = childObject.AddComponent<RectNode>();
    child.SetFill();
    SceneObject& cornerObject = childObject.CreateChild("Corner");
    RectNode& corner = cornerObject.AddComponent<RectNode>();
    corner.SetAnchors({1, 1}, {1, 1});
    corner.SetSizeDelta({10, 10});

    // No frame follows: the new size must pass through the child to its own child before the
    // setter returns.
    parent.SetSizeDelta({1000, 200});
    ExpectNear(child.GetSize(), {1000, 200});
    const Vec3 cornerPosition = cornerObject.GetNode().GetLocalPosition();
    // The top right corner seen from the child's centre: half of 1000 and half of 200.
    ExpectNear({cornerPosition.x, cornerPosition.y}, {500, 100});

    parent.SetPivot({0, 0});
    // With its pivot at the bottom-left the parent extends up and right from its position, which
    // puts the filling child's centre at (500, 100).
    ExpectNear(Vec2(childObject.GetNode().GetPosition()), {500, 100});
}

TEST_F(RectNodeTest, MovingTheNodeMovesTheAnchoredPosition)
{
    SceneObject& parentObject = CreateRoot("Parent");
    parentObject.AddComponent<RectNode>().SetSizeDelta({600, 600});
    SceneObject& object = parentObject.CreateChild("Label");
    RectNode& rect = object.AddComponent<RectNode>();
    rect.SetAnchors({0, 1}, {0, 1});
    rect.SetAnchoredPosition({50, -50});

    object.GetNode().SetLocalPosition({-100.0f, 200.0f, 3.0f});
    // The anchor is the parent's top-left corner, (-300, 300) from its centre, so the node's
    // (-100, 200) lies (200, -100) away from it.
    ExpectNear(rect.GetAnchoredPosition(), {200, -100});
    // A later resize of the parent keeps the moved position against the anchor.
    RectNode::Of(parentObject).SetSizeDelta({800, 600});
    // The wider parent moves the anchor to (-400, 300), and adding the kept offset of (200, -100)
    // gives (-200, 200). The depth set on the node is untouched.
    ExpectNear(Vec2(object.GetNode().GetLocalPosition()), {-200, 200});
    EXPECT_FLOAT_EQ(object.GetNode().GetLocalPosition().z, 3.0f);
}

TEST_F(RectNodeTest, WorldCornersOfAnOverlayCanvasAreScreenPixels)
{
    // Set before the canvas is made and the frame is run, which work out the scale from it.
    m_input.SetDisplaySize({540, 960});
    SceneObject& root = CreateRoot("Canvas");
    UiFactory::AddCanvas(root);
    SceneObject& object = root.CreateChild("Panel");
    RectNode& rect = object.AddComponent<RectNode>();
    rect.SetAnchors({0, 1}, {0, 1});
    rect.SetPivot({0, 1});
    rect.SetSizeDelta({300, 80});
    rect.SetAnchoredPosition({20, -30});
    Frame();

    // 1080x1920 units on 540x960 pixels: half a pixel per unit.
    const auto corners = rect.GetWorldCorners();
    // Pixels count from the bottom. The top edge is 30 units or 15 pixels below 960, and the
    // height of 80 units is 40 pixels, giving y 905 to 945.
    ExpectNear(Vec2(corners[0]), {10, 960 - 15 - 40});
    ExpectNear(Vec2(corners[1]), {10, 960 - 15});
    ExpectNear(Vec2(corners[2]), {160, 960 - 15});
    ExpectNear(Vec2(corners[3]), {160, 960 - 15 - 40});
}

TEST_F(RectNodeTest, WorldCornersOfACameraCanvasLieOnThePlaneInFrontOfTheCamera)
{
    SceneObject& camera = CreateRoot("Main Camera");
    camera.GetNode().SetPosition({0, 2, -5});
    SceneObject& root = CreateRoot("Canvas");
    Canvas& canvas = UiFactory::AddCanvas(root);
    canvas.SetCamera(&camera, 60.0f);
    canvas.SetPlaneDistance(1.0f);
    SceneObject& object = root.CreateChild("Screen");
    RectNode& rect = object.AddComponent<RectNode>();
    rect.SetFill();
    Frame();

    // The camera's 60 degrees span the full height, so half of it is tan(30) = 0.577 at distance
    // 1. The width follows the screen's shape: 0.577 * 1080 / 1920 = 0.325.
    const float halfHeight = std::tan(glm::radians(30.0f));
    const float halfWidth = halfHeight * 1080.0f / 1920.0f;
    const auto corners = rect.GetWorldCorners();
    EXPECT_NEAR(corners[0].x, -halfWidth, Tolerance);
    EXPECT_NEAR(corners[0].y, 2 - halfHeight, Tolerance);
    EXPECT_NEAR(corners[2].x, halfWidth, Tolerance);
    EXPECT_NEAR(corners[2].y, 2 + halfHeight, Tolerance);
    for (const Vec3& corner : corners)
    {
        // The camera stands at z -5 and looks along positive z, so a plane 1 in front of it is at
        // -4.
        EXPECT_NEAR(corner.z, -4.0f, Tolerance);
    }
    // Drawn where the camera would show the plane: the whole screen.
    ExpectNear(canvas.WorldToScreen(corners[0]), {0, 0});
    ExpectNear(canvas.WorldToScreen(corners[2]), {1080, 1920});
}

// Match 0 scales by the screen's width, 1 by its height, and values between mix the two. The
// canvas size is the screen size divided by the scale.
struct ScaleCase
{
    const char* name;
    Vec2 screen;
    float match;
    float scale;
    Vec2 canvasSize;
};

TEST_F(RectNodeTest, ReferenceResolutionScalesToPortraitPhonesAndTablets)
{
    // The reference is 1080x1920. By height, 2340 / 1920 = 1.21875, which leaves the canvas 1080 /
    // 1.21875 = 886.15 wide. Half way is the geometric mean: the square root of 1.4222 * 1.0667 is
    // 1.2317, where a plain average would give 1.2444.
    const ScaleCase cases[] = {
        {"9:16 reference", {1080, 1920}, 0.0f, 1.0f, {1080, 1920}},
        {"9:16 half size", {540, 960}, 0.0f, 0.5f, {1080, 1920}},
        {"9:19.5 by width", {1080, 2340}, 0.0f, 1.0f, {1080, 2340}},
        {"9:19.5 by height", {1080, 2340}, 1.0f, 1.21875f, {1080 / 1.21875f, 1920}},
        {"3:4 by width", {1536, 2048}, 0.0f, 1536.0f / 1080.0f, {1080, 2048 / (1536.0f / 1080.0f)}},
        {"3:4 by height", {1536, 2048}, 1.0f, 2048.0f / 1920.0f, {1536 / (2048.0f / 1920.0f), 1920}},
        {"3:4 half way",
         {1536, 2048},
         0.5f,
         std::sqrt(1536.0f / 1080.0f * 2048.0f / 1920.0f),
         {1536 / std::sqrt(1536.0f / 1080.0f * 2048.0f / 1920.0f),
          2048 / std::sqrt(1536.0f / 1080.0f * 2048.0f / 1920.0f)}},
    };
    SceneObject& root = CreateRoot("Canvas");
    Canvas& canvas = UiFactory::AddCanvas(root);
    SceneObject& cornerObject = root.CreateChild("Top right");
    RectNode& corner = cornerObject.AddComponent<RectNode>();
    corner.SetAnchors({1, 1}, {1, 1});
    corner.SetPivot({1, 1});
    corner.SetSizeDelta({100, 100});
    // One canvas goes through all cases, so this also covers a display size or match value that
    // changes while the canvas is alive.
    for (const ScaleCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_input.SetDisplaySize(c.screen);
        root.GetComponent<CanvasScaler>()->SetMatchWidthOrHeight(c.match);
        Frame();
        EXPECT_NEAR(canvas.GetScaleFactor(), c.scale, 1e-4f);
        ExpectNear(canvas.GetRectNode().GetSize(), c.canvasSize);
        // The corner widget sits in the screen's corner, 100 units = 100 * scale pixels big.
        const auto corners = corner.GetWorldCorners();
        ExpectNear(Vec2(corners[2]), c.screen);
        // On the half size screen the 100 units are 50 pixels, so the widget's lower left corner
        // is at (490, 910).
        ExpectNear(Vec2(corners[0]), c.screen - Vec2(100 * c.scale));
    }
}

} // namespace
} // namespace fr
