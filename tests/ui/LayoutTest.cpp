/*
 * Checks where layout groups put their children, and how text measures and wraps, against numbers
 * worked out by hand. The fixture builds a canvas with one fixed panel; the tests add groups,
 * rectangles or texts below it. The group tests call Frame() after a set of changes and before
 * reading rectangles, then compare what Placement returns, measured from the panel's top-left
 * corner. The wrapping test asks the text for its layout directly, without a frame.
 */
#include "UiTestScreen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <gtest/gtest.h>

namespace fr
{
namespace
{

// A 1000x800 panel at the screen's centre (one unit a pixel) whose children the tests lay out.
class LayoutTest : public UiTestScreen
{
protected:
    LayoutTest()
    {
        SceneObject& root = CreateRoot("Canvas");
        UiFactory::AddCanvas(root);
        m_panel = &root.CreateChild("Panel");
        m_panel->AddComponent<RectNode>().SetSizeDelta({1000, 800});
    }

    // A negative preferred height adds no LayoutElement, while 0 adds one that asks for zero
    // height.
    RectNode& AddChild(Vec2 size, float preferredHeight = -1.0f)
    {
        SceneObject& child = m_panel->CreateChild("Child " + std::to_string(m_panel->GetChildCount()));
        RectNode& rect = child.AddComponent<RectNode>();
        rect.SetSizeDelta(size);
        if (preferredHeight >= 0.0f)
        {
            child.AddComponent<LayoutElement>().SetPreferredHeight(preferredHeight);
        }
        return rect;
    }

    // Bottom-left corner relative to the panel's top-left corner, y down, and size.
    static Rect2 Placement(RectNode& rect)
    {
        // The corners run from bottom-left to top-left to top-right. On the 1080x1920 screen the
        // panel's left edge is 540 - 500 = 40 and its top 960 + 400 = 1360, so a child whose
        // top-left corner is at (50, 1330) is placed at {10, 30}.
        const auto corners = rect.GetWorldCorners();
        return {corners[1].x - 40.0f, (960.0f + 400.0f) - corners[1].y, corners[2].x - corners[1].x,
                corners[1].y - corners[0].y};
    }

    SceneObject* m_panel = nullptr;
};

TEST_F(LayoutTest, AVerticalGroupStacksChildrenFromTheTopWithPaddingAndSpacing)
{
    auto& group = m_panel->AddComponent<VerticalLayoutGroup>();
    // The order is left, right, top, bottom, as the expected values show: x is 10, the first y is
    // 30 and 40 closes the preferred height.
    group.SetPadding({10, 20, 30, 40});
    group.SetSpacing(5);
    // Children keep their own heights of 100, 50 and 70, which the positions below rely on.
    group.SetIsControllingChildHeight(false);
    RectNode& a = AddChild({200, 100});
    RectNode& b = AddChild({300, 50});
    RectNode& c = AddChild({100, 70});
    Frame();
    // Controlled widths take the preferred width, zero for bare rectangles, until forced to expand.
    EXPECT_EQ(Placement(a), (Rect2{10, 30, 0, 100}));
    // 30 + 100 + 5 = 135, and the next child starts at 135 + 50 + 5 = 190.
    EXPECT_EQ(Placement(b), (Rect2{10, 135, 0, 50}));
    EXPECT_EQ(Placement(c), (Rect2{10, 190, 0, 70}));

    group.SetIsForcingExpandWidth(true);
    Frame();
    // The full inner width is 1000 - 10 - 20 = 970.
    EXPECT_EQ(Placement(b), (Rect2{10, 135, 970, 50}));
    EXPECT_FLOAT_EQ(group.GetPreferredHeight(), 30 + 100 + 5 + 50 + 5 + 70 + 40);
}

TEST_F(LayoutTest, AHorizontalGroupSharesSurplusByFlexibleSize)
{
    auto& group = m_panel->AddComponent<HorizontalLayoutGroup>();
    group.SetSpacing(10);
    group.SetIsControllingChildHeight(false);
    RectNode& fixed = AddChild({100, 100});
    // The preferred width replaces the rectangle's own 100. With no flexible width set, this child
    // gets none of the surplus.
    fixed.GetObject().AddComponent<LayoutElement>().SetPreferredWidth(200);
    RectNode& flexible = AddChild({100, 100});
    auto& element = flexible.GetObject().AddComponent<LayoutElement>();
    element.SetPreferredWidth(100);
    element.SetFlexibleWidth(1);
    RectNode& doubleFlexible = AddChild({100, 100});
    auto& element2 = doubleFlexible.GetObject().AddComponent<LayoutElement>();
    element2.SetPreferredWidth(100);
    element2.SetFlexibleWidth(2);
    Frame();
    // 1000 - (200 + 100 + 100 + 20) = 580 surplus, shared 1:2.
    EXPECT_EQ(Placement(fixed), (Rect2{0, 0, 200, 100}));
    EXPECT_NEAR(Placement(flexible).width, 100 + 580.0f / 3, 0.01f);
    // The third child starts at 513.33 and is 486.67 wide, so it ends at the panel's right edge,
    // 1000.
    EXPECT_NEAR(Placement(doubleFlexible).x, 200 + 10 + 100 + 580.0f / 3 + 10, 0.01f);
    EXPECT_NEAR(Placement(doubleFlexible).width, 100 + 580.0f * 2 / 3, 0.01f);
}

TEST_F(LayoutTest, AGridFillsRowsOfCellsAndCentresThemWhenAsked)
{
    auto& grid = m_panel->AddComponent<GridLayoutGroup>();
    grid.SetCellSize({300, 100});
    grid.SetSpacing({20, 10});
    grid.SetPadding({10, 10, 10, 10});
    std::vector<RectNode*> cells;
    // Seven cells leave the last row with a single cell, in three columns as well as in two.
    for (int i = 0; i < 7; ++i)
    {
        cells.push_back(&AddChild({1, 1}));
    }
    Frame();
    // (980 + 20) / 320 = 3 columns.
    EXPECT_EQ(Placement(*cells[0]), (Rect2{10, 10, 300, 100}));
    // A column step is 300 + 20 and a row step 100 + 10, so the third cell is at 10 + 2 * 320 =
    // 650 and the fourth begins the second row at 10 + 110 = 120.
    EXPECT_EQ(Placement(*cells[2]), (Rect2{650, 10, 300, 100}));
    EXPECT_EQ(Placement(*cells[3]), (Rect2{10, 120, 300, 100}));
    EXPECT_EQ(Placement(*cells[6]), (Rect2{10, 230, 300, 100}));
    EXPECT_FLOAT_EQ(grid.GetPreferredHeight(), 10 + 3 * 100 + 2 * 10 + 10);

    // Two columns make four rows of the seven cells, so the last cell moves to the fourth row, at
    // y 340.
    grid.SetConstraint(GridLayoutGroup::EnConstraint::FixedColumnCount, 2);
    grid.SetChildAlignment(LayoutGroup::EnAlignment::UpperCenter);
    Frame();
    // Two columns take 620 of the inner 980: 180 on each side.
    EXPECT_EQ(Placement(*cells[1]), (Rect2{10 + 180 + 320, 10, 300, 100}));
    // The block is centred as a whole: the lone last cell lines up with the first column instead
    // of sitting in the middle.
    EXPECT_EQ(Placement(*cells[6]), (Rect2{10 + 180, 10 + 3 * 110, 300, 100}));
}

TEST_F(LayoutTest, AFittedListGrowsWithItsRows)
{
    SceneObject& list = m_panel->CreateChild("List");
    RectNode& rect = list.AddComponent<RectNode>();
    // Stretched across the panel's top with the pivot on the upper edge, so the list keeps its top
    // and grows downwards. Its own height starts at zero and must come from the fitter.
    rect.SetAnchors({0, 1}, {1, 1});
    rect.SetPivot({0.5f, 1});
    rect.SetSizeDelta({0, 0});
    auto& group = list.AddComponent<VerticalLayoutGroup>();
    group.SetSpacing(10);
    list.AddComponent<ContentSizeFitter>().SetVerticalFit(ContentSizeFitter::EnFit::PreferredSize);
    for (int i = 0; i < 4; ++i)
    {
        SceneObject& row = list.CreateChild("Row");
        row.AddComponent<RectNode>();
        row.AddComponent<LayoutElement>().SetPreferredHeight(50);
    }
    Frame();
    EXPECT_FLOAT_EQ(rect.GetHeight(), 4 * 50 + 3 * 10);
    // A hidden row gives up its spacing as well as its height: 230 becomes 170.
    list.GetChild(3).SetActive(false);
    Frame();
    EXPECT_FLOAT_EQ(rect.GetHeight(), 3 * 50 + 2 * 10);
}

// Same panel and set-up under another name, to group the tests that need a font.
class TextLayoutTest : public LayoutTest
{
};

TEST_F(TextLayoutTest, APreferredWidthGrowsWithTheStringAndAFitterFollowsIt)
{
    Text& text = UiFactory::CreateText(*m_panel, "Money", "9", 60);
    text.GetObject().AddComponent<ContentSizeFitter>().SetHorizontalFit(
        ContentSizeFitter::EnFit::PreferredSize);
    // Stops the test here, since the widths below mean nothing without a font.
    ASSERT_NE(text.GetFont(), nullptr) << "the game's font must be installed";
    // Starting from zero makes the first string prove that it has a width at all.
    float previous = 0.0f;
    for (const char* value : {"9", "99", "999", "9999", "99999", "9,999,999"})
    {
        text.SetText(value);
        Frame();
        EXPECT_GT(text.GetPreferredWidth(), previous) << value;
        EXPECT_FLOAT_EQ(RectNode::Of(text.GetObject()).GetWidth(), text.GetPreferredWidth());
        previous = text.GetPreferredWidth();
    }
    const float size60 = text.GetPreferredWidth();
    text.SetFontSize(120);
    // Read without a frame in between, so the measured width must follow the font size at once.
    EXPECT_NEAR(text.GetPreferredWidth(), size60 * 2, 0.01f) << "widths scale with the size, not the screen";
}

TEST_F(TextLayoutTest, WrappingBreaksEnglishAtSpacesAndJapaneseBetweenCharacters)
{
    Text& english = UiFactory::CreateText(*m_panel, "English", "Tap the screen to start the race", 50);
    english.SetIsWrapping(true);
    RectNode::Of(english.GetObject()).SetSizeDelta({400, 100});
    const TextBlock& lines = english.GetLayout();
    // At least two lines are needed, or the width check would not show that anything wrapped.
    ASSERT_GE(lines.lines.size(), 2u);
    for (const TextLine& line : lines.lines)
    {
        EXPECT_LE(line.width, 400.0f);
    }
    EXPECT_FLOAT_EQ(english.GetPreferredHeight(), static_cast<float>(lines.lines.size()) * lines.lineHeight);

    Text& japanese = UiFactory::CreateText(*m_panel, "Japanese", "画面をタップしてスタート。", 50);
    japanese.SetIsWrapping(true);
    RectNode::Of(japanese.GetObject()).SetSizeDelta({260, 100});
    const TextBlock& jaLines = japanese.GetLayout();
    ASSERT_GE(jaLines.lines.size(), 2u);
    // Starts at the second line, because only later lines begin at a break the wrapping chose.
    for (std::size_t i = 1; i < jaLines.lines.size(); ++i)
    {
        // The full stop never begins a line.
        const LaidOutGlyph& first = jaLines.glyphs[static_cast<std::size_t>(jaLines.lines[i].firstGlyph)];
        EXPECT_NE(first.glyph, japanese.GetFont()->GetGlyphIndex(U'。'));
    }
}

} // namespace
} // namespace fr
