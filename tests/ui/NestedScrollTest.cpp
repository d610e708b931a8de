/*
 * Checks which of two nested scroll views takes a drag, and that the buttons below do not take it
 * as a click. The fixture finishes one page in the template scene, instantiates it three times
 * into the pager's content and runs two frames before a test reads positions. The tests then drag
 * from the middle of the screen and compare the anchored positions of both contents.
 */
#include "UiTestScreen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiFactory.h"

#include <gtest/gtest.h>

namespace fr
{
namespace
{

// A horizontal pager whose pages are copies of a template page: a vertical list of buttons.
class NestedScrollTest : public UiTestScreen
{
protected:
    NestedScrollTest()
    {
        SceneObject& root = CreateRoot("Canvas");
        UiFactory::AddCanvas(root);
        m_pager = &UiFactory::CreateScrollView(root, "Pager", false);
        RectNode::Of(m_pager->GetObject()).SetSizeDelta({900, 1200});
        // Without padding and spacing the pages sit edge to edge, so the content is 3 * 900 = 2700
        // wide.
        m_pager->GetContent()->GetObject().GetComponent<HorizontalLayoutGroup>()->SetPadding({});
        m_pager->GetContent()->GetObject().GetComponent<HorizontalLayoutGroup>()->SetSpacing(0);

        ScrollView& page =
            UiFactory::CreateScrollView(m_engine.GetScenes().Templates().CreateObject("Holder"), "Page");
        RectNode::Of(page.GetObject()).SetSizeDelta({900, 1200});
        for (int i = 0; i < 15; ++i)
        {
            Button& row = UiFactory::CreateButton(page.GetContent()->GetObject(), "Row", "Row", {800, 120});
            // The rows share one counter: it tells whether something was clicked, not which row.
            row.GetOnClick().Add([this] { ++m_clicks; });
        }
        for (int p = 0; p < 3; ++p)
        {
            SceneObject& copy =
                m_engine.GetScenes().Instantiate(page.GetObject(), &m_pager->GetContent()->GetObject());
            m_pages.push_back(copy.GetComponent<ScrollView>());
        }
        Frame(2);
    }

    ScrollView* m_pager = nullptr;
    std::vector<ScrollView*> m_pages;
    int m_clicks = 0;
};

TEST_F(NestedScrollTest, CopiedPagesScrollTheirOwnContent)
{
    ASSERT_EQ(m_pages.size(), 3u);
    for (ScrollView* page : m_pages)
    {
        // The page sits two levels above its content. A copy still pointing at the template's
        // content would find the template page there.
        EXPECT_TRUE(page->GetContent()->GetObject().GetParent()->GetParent() == &page->GetObject())
            << "the copy's content is its own, not the template's";
    }
    EXPECT_NEAR(m_pager->GetContent()->GetWidth(), 2700.0f, 0.01f);
}

TEST_F(NestedScrollTest, AVerticalDragScrollsThePageAndASidewaysDragThePager)
{
    const Vec2 centre{540, 960};
    const float pageBefore = m_pages[0]->GetContent()->GetAnchoredPosition().y;
    const float pagerBefore = m_pager->GetContent()->GetAnchoredPosition().x;
    // The last argument keeps the pointer down, so positions are read before the release can move
    // anything.
    Drag(centre, centre + Vec2(10, 200), 10, false);
    EXPECT_NEAR(m_pages[0]->GetContent()->GetAnchoredPosition().y - pageBefore, 200.0f, 0.01f);
    EXPECT_EQ(m_pager->GetContent()->GetAnchoredPosition().x, pagerBefore);
    m_input.FeedPointerUp(centre + Vec2(10, 200));
    // Gives movement after the release time to end; otherwise pageRest could change by itself
    // during the next drag.
    Frame(200);

    const float pageRest = m_pages[0]->GetContent()->GetAnchoredPosition().y;
    Drag(centre, centre - Vec2(300, 20), 10, false);
    EXPECT_NEAR(m_pager->GetContent()->GetAnchoredPosition().x - pagerBefore, -300.0f, 0.01f);
    // The drag also goes 20 down, yet the page must not move at all: one view takes the whole
    // gesture.
    EXPECT_EQ(m_pages[0]->GetContent()->GetAnchoredPosition().y, pageRest);
    m_input.FeedPointerUp(centre - Vec2(300, 20));
    Frame();
    EXPECT_EQ(m_clicks, 0);
}

TEST_F(NestedScrollTest, ADisabledPageLeavesTheDragToThePager)
{
    m_pages[0]->SetIsEnabled(false);
    const Vec2 centre{540, 960};
    const float pageBefore = m_pages[0]->GetContent()->GetAnchoredPosition().y;
    Drag(centre, centre + Vec2(0, 200), 10);
    EXPECT_EQ(m_pages[0]->GetContent()->GetAnchoredPosition().y, pageBefore);
    EXPECT_EQ(m_clicks, 0) << "the drag went to the pager, the button did not click";
}

} // namespace
} // namespace fr
