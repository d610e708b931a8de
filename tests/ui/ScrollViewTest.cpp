/*
 * Drives a scroll view and its scroll bar through setters and simulated drags, then reads back
 * where the content ended up. Content position runs from 0 to -1400 across and from 0 to 1200
 * down, while the normalised position runs from 0 to 1 with y = 1 at the top. Inertia and
 * spring-back advance only as Frame() runs, so the tests step frames before they judge motion.
 */
#include "engine/ui/ScrollView.h"

#include "UiTestScreen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"

#include <gtest/gtest.h>

namespace fr
{
namespace
{

// A 600x400 viewport over a 2000x1600 content, both axes free; one unit is one pixel.
class ScrollViewTest : public UiTestScreen
{
protected:
    ScrollViewTest()
    {
        SceneObject& root = CreateRoot("Canvas");
        UiFactory::AddCanvas(root);
        SceneObject& viewObject = root.CreateChild("View");
        RectNode& viewRect = viewObject.AddComponent<RectNode>();
        viewRect.SetSizeDelta({600, 400});
        viewObject.AddComponent<UiImage>();
        m_view = &viewObject.AddComponent<ScrollView>();
        SceneObject& contentObject = viewObject.CreateChild("Content");
        m_content = &contentObject.AddComponent<RectNode>();
        // With anchor and pivot both at the top left, position {0, 0} lines up the top-left
        // corners of content and viewport.
        m_content->SetAnchors({0, 1}, {0, 1});
        m_content->SetPivot({0, 1});
        m_content->SetSizeDelta({2000, 1600});
        // Starts inside both ranges, 300 of 1400 across and 200 of 1200 down, so the content can
        // move either way before it meets an end.
        m_content->SetAnchoredPosition({-300, 200});
        m_view->SetContent(m_content);
        m_view->GetOnValueChanged().Add([this](Vec2 value) { m_reported.push_back(value); });
        Frame();
        // Drops whatever was reported during setup, so that a test sees only the changes it
        // causes.
        m_reported.clear();
    }

    ScrollView* m_view = nullptr;
    RectNode* m_content = nullptr;
    std::vector<Vec2> m_reported;
};

TEST_F(ScrollViewTest, NormalisedPositionAndContentPositionAgreeBothWays)
{
    // The content's top-left sits at the viewport's top-left: left end, top end.
    m_content->SetAnchoredPosition({0, 0});
    EXPECT_NEAR(m_view->GetNormalizedPosition().x, 0.0f, 1e-4f);
    EXPECT_NEAR(m_view->GetNormalizedPosition().y, 1.0f, 1e-4f);
    // Hidden lengths are 1400 across and 1200 down.
    m_content->SetAnchoredPosition({-700, 300});
    EXPECT_NEAR(m_view->GetNormalizedPosition().x, 0.5f, 1e-4f);
    EXPECT_NEAR(m_view->GetNormalizedPosition().y, 0.75f, 1e-4f);

    for (const Vec2 value : {Vec2(0, 0), Vec2(1, 1), Vec2(0.25f, 0.6f)})
    {
        m_view->SetNormalizedPosition(value);
        EXPECT_NEAR(m_content->GetAnchoredPosition().x, -1400 * value.x, 0.02f);
        EXPECT_NEAR(m_content->GetAnchoredPosition().y, 1200 * (1 - value.y), 0.02f);
        EXPECT_NEAR(m_view->GetNormalizedPosition().x, value.x, 1e-4f);
        EXPECT_NEAR(m_view->GetNormalizedPosition().y, value.y, 1e-4f);
    }
}

TEST_F(ScrollViewTest, InertiaSlowsTheContentAndStopsIt)
{
    m_view->SetVelocity({-1500, 0});
    std::vector<float> speeds;
    std::vector<float> positions;
    // Runs until the speed is exactly zero, with 600 frames as a limit so that a view that never
    // settles fails instead of hanging.
    for (int frame = 0; frame < 600 && (speeds.empty() || speeds.back() != 0.0f); ++frame)
    {
        Frame();
        speeds.push_back(std::abs(m_view->GetVelocity().x));
        positions.push_back(m_content->GetAnchoredPosition().x);
    }
    ASSERT_GT(speeds.size(), 10u);
    // The exact comparison means the view must end its motion at zero, not let the speed shrink
    // without end.
    EXPECT_EQ(speeds.back(), 0.0f) << "it comes to rest";
    for (std::size_t i = 1; i < speeds.size(); ++i)
    {
        EXPECT_LE(speeds[i], speeds[i - 1]);
        EXPECT_LE(positions[i], positions[i - 1]) << "it keeps its direction";
    }
    const float rest = m_content->GetAnchoredPosition().x;
    // Ten more frames show that resting content does not creep.
    Frame(10);
    EXPECT_EQ(m_content->GetAnchoredPosition().x, rest);
    EXPECT_FALSE(m_reported.empty());
}

TEST_F(ScrollViewTest, AFlickKeepsTheContentMovingAfterRelease)
{
    // An upward drag raises the content's y. From 200 it has room for these 200 pixels and the
    // glide, as the end is at 1200.
    Drag({540, 960}, {540, 1160}, 4);
    const float released = m_content->GetAnchoredPosition().y;
    EXPECT_GT(m_view->GetVelocity().y, 0.0f);
    Frame(5);
    EXPECT_GT(m_content->GetAnchoredPosition().y, released);
}

TEST_F(ScrollViewTest, ElasticContentSpringsBackFromPastTheEnd)
{
    // Dragged far past the left end, the content follows only part of the way, then returns.
    m_view->SetNormalizedPosition({0, 1});
    // The last argument keeps the pointer down, so the stretched position can be read before the
    // release below starts the return.
    Drag({540, 960}, {540 + 400, 960}, 8, false);
    const float stretched = m_content->GetAnchoredPosition().x;
    EXPECT_GT(stretched, 0.0f);
    EXPECT_LT(stretched, 400.0f);
    m_input.FeedPointerUp({540 + 400, 960});
    Frame(120);
    EXPECT_NEAR(m_content->GetAnchoredPosition().x, 0.0f, 0.5f);
}

TEST_F(ScrollViewTest, ClampedContentNeverLeavesTheView)
{
    m_view->SetMovement(ScrollView::EnMovement::Clamped);
    m_view->SetNormalizedPosition({0, 1});
    // Pulls right and down from the top-left end, against both limits at once, so neither axis may
    // move at all.
    Drag({540, 960}, {540 + 400, 960 - 300}, 8);
    EXPECT_EQ(m_content->GetAnchoredPosition(), Vec2(0, 0));
    // At 60 frames a second this speed covers about 1667 pixels in one frame, more than the whole
    // 1400, so the limit must hold even when a single step jumps past it.
    m_view->SetVelocity({-100000, 0});
    Frame(60);
    EXPECT_NEAR(m_content->GetAnchoredPosition().x, -1400.0f, 0.01f);
}

TEST_F(ScrollViewTest, DragPermissionsAndTheEnabledFlagHoldTheContent)
{
    m_view->SetIsHorizontal(false);
    const Vec2 before = m_content->GetAnchoredPosition();
    Drag({540, 960}, {540 - 200, 960 + 100}, 8, false);
    EXPECT_EQ(m_content->GetAnchoredPosition().x, before.x);
    // The free axis follows the pointer one to one, since 200 + 100 is still well inside the
    // range.
    EXPECT_NEAR(m_content->GetAnchoredPosition().y, before.y + 100, 0.01f);
    m_input.FeedPointerUp({540 - 200, 960 + 100});
    // Lets the motion left over from the release die away, so that the next part starts from
    // resting content.
    Frame(200);

    m_view->SetIsEnabled(false);
    const Vec2 held = m_content->GetAnchoredPosition();
    Drag({540, 960}, {540, 960 + 200}, 8);
    Frame(10);
    EXPECT_EQ(m_content->GetAnchoredPosition(), held);
}

TEST_F(ScrollViewTest, ALinkedScrollbarFollowsAndDrivesTheView)
{
    // The bar is created beside the view, under the same canvas, so scrolling the content does not
    // carry it along.
    Scrollbar& bar = UiFactory::CreateScrollbar(*m_view->GetObject().GetParent(), "Bar",
                                                Scrollbar::EnDirection::BottomToTop);
    m_view->SetVerticalScrollbar(&bar);
    m_view->SetNormalizedPosition({0, 0.25f});
    Frame();
    EXPECT_NEAR(bar.GetValue(), 0.25f, 1e-3f);
    // The handle's size is the visible share of the content, 400 of 1600 or 0.25.
    EXPECT_NEAR(bar.GetSize(), 400.0f / 1600.0f, 1e-3f);
    bar.SetValue(0.75f);
    // No frame runs in between, so a change of the bar has to reach the view at once.
    EXPECT_NEAR(m_view->GetNormalizedPosition().y, 0.75f, 1e-3f);
}

class ScrollbarTest : public UiTestScreen
{
};

TEST_F(ScrollbarTest, TheHandleShowsTheValueAndDraggingItSetsTheValue)
{
    SceneObject& root = CreateRoot("Canvas");
    UiFactory::AddCanvas(root);
    Scrollbar& bar = UiFactory::CreateScrollbar(root, "Bar");
    RectNode::Of(bar.GetObject()).SetSizeDelta({1000, 50});
    bar.SetSize(0.2f);
    std::vector<float> values;
    bar.GetOnValueChanged().Add([&values](float v) { values.push_back(v); });
    bar.SetValue(0.5f);
    Frame();
    // The handle spans 200 of 1000 units and starts at 0.5 of the remaining 800.
    const auto corners = bar.GetHandle()->GetWorldCorners();
    // A bar of 1000 units centred on a 1080 wide screen starts at x = 40. The handle then starts
    // 0.5 * 800 = 400 further on.
    EXPECT_NEAR(corners[0].x, 40 + 400, 0.01f);
    EXPECT_NEAR(corners[2].x, 40 + 600, 0.01f);

    // Dragged by its middle 400 px to the right: the handle's start moves to 800 of 800.
    Drag({540, 960}, {940, 960}, 8);
    EXPECT_NEAR(bar.GetValue(), 1.0f, 1e-4f);
    // The first reported value is the one from SetValue; those from the drag follow it.
    EXPECT_EQ(values.front(), 0.5f);
    // Values below the range are clamped to 0.
    bar.SetValue(-3.0f);
    EXPECT_EQ(bar.GetValue(), 0.0f);
}

} // namespace
} // namespace fr
