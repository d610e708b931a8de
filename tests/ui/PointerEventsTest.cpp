/*
 * Checks how pointer input and the back key reach buttons: taps, drags, hover, disabled states,
 * overlaps and lookup by name. The fixture fills a scroll view with twenty rows whose handlers
 * append their index to m_clicks, so a test can see which rows were clicked and in what order.
 * Input goes in through Tap, Drag or the Feed calls on m_input, and after a direct Feed call a
 * test runs Frame() before it reads the outcome. Tests that need overlapping buttons add their own
 * canvases or buttons and record names instead.
 */
#include "UiTestScreen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"

#include <gtest/gtest.h>

namespace fr
{
namespace
{

// A 1080x1920 overlay (one unit a pixel) with a vertical list of buttons in a scroll view that
// fills the middle of the screen.
class PointerEventsTest : public UiTestScreen
{
protected:
    PointerEventsTest()
    {
        SceneObject& root = CreateRoot("Canvas");
        UiFactory::AddCanvas(root);
        m_root = &root;
        m_list = &UiFactory::CreateScrollView(root, "List");
        RectNode::Of(m_list->GetObject()).SetSizeDelta({800, 1000});
        SceneObject& content = m_list->GetContent()->GetObject();
        for (int i = 0; i < 20; ++i)
        {
            Button& button =
                UiFactory::CreateButton(content, "Row " + std::to_string(i), "Row " + std::to_string(i));
            button.GetOnClick().Add([this, i] { m_clicks.push_back(i); });
            m_rows.push_back(&button);
        }
        Frame();
    }

    Vec2 CenterOf(Button& button)
    {
        // Corners 0 and 2 are opposite, so their average is the centre. World units are screen
        // pixels on this canvas, so the result can be fed as a pointer position. It holds only
        // until the list scrolls.
        const auto corners = RectNode::Of(button.GetObject()).GetWorldCorners();
        return Vec2((corners[0] + corners[2]) * 0.5f);
    }

    SceneObject* m_root = nullptr;
    ScrollView* m_list = nullptr;
    std::vector<Button*> m_rows;
    std::vector<int> m_clicks;
};

TEST_F(PointerEventsTest, ATapOnAButtonInsideAScrollViewClicksIt)
{
    const Vec2 position = m_list->GetContent()->GetAnchoredPosition();
    Tap(CenterOf(*m_rows[2]));
    EXPECT_EQ(m_clicks, std::vector<int>{2});
    // A tap must not nudge the list either.
    EXPECT_EQ(m_list->GetContent()->GetAnchoredPosition(), position);
}

TEST_F(PointerEventsTest, ADragThatStartsOnAButtonScrollsInsteadOfClicking)
{
    const Vec2 start = CenterOf(*m_rows[2]);
    const float before = m_list->GetContent()->GetAnchoredPosition().y;
    // The pointer stays down after the drag, so the scroll offset and the button's state can be
    // checked before the release.
    Drag(start, start + Vec2(0, 300), 10, false);
    EXPECT_NEAR(m_list->GetContent()->GetAnchoredPosition().y - before, 300.0f, 0.01f)
        << "the content follows the finger";
    EXPECT_NE(m_rows[2]->GetState(), Selectable::EnState::Pressed) << "the button let go when the drag began";
    m_input.FeedPointerUp(start + Vec2(0, 300));
    Frame();
    // Checked after the release, the moment at which a click would be sent.
    EXPECT_TRUE(m_clicks.empty());
}

TEST_F(PointerEventsTest, AMovementBelowTheDragThresholdStillClicks)
{
    const Vec2 start = CenterOf(*m_rows[1]);
    // The movement is about 6.4 pixels long, sqrt(16 + 25).
    Drag(start, start + Vec2(4, 5), 3);
    EXPECT_EQ(m_clicks, std::vector<int>{1});
}

TEST_F(PointerEventsTest, AReleaseAwayFromThePressedButtonDoesNotClick)
{
    // With scrolling off the list cannot take the drag. What prevents the click is then the place
    // of the release, not a scroll.
    m_list->SetIsVertical(false);
    m_list->SetIsHorizontal(false);
    m_list->SetIsEnabled(false);
    Drag(CenterOf(*m_rows[0]), CenterOf(*m_rows[3]));
    EXPECT_TRUE(m_clicks.empty());
}

TEST_F(PointerEventsTest, TheTopmostTargetTakesTheClick)
{
    // An overlay canvas above the list and a second button drawn over the first on it.
    SceneObject& dialogRoot = CreateRoot("Dialog");
    // The higher sorting order puts this canvas above the list, which stays at the default.
    UiFactory::AddCanvas(dialogRoot, 10);
    Button& under = UiFactory::CreateButton(dialogRoot, "Under", "Under");
    Button& over = UiFactory::CreateButton(dialogRoot, "Over", "Over");
    std::vector<std::string> clicked;
    under.GetOnClick().Add([&clicked] { clicked.push_back("under"); });
    over.GetOnClick().Add([&clicked] { clicked.push_back("over"); });
    RectNode::Of(over.GetObject()).SetAnchoredPosition({100, 0});
    Frame();

    // Under is centred at x 540 and Over at 640. A button reaches a point 150 from its centre but
    // not one 250 away, so the first tap hits only Under, the last only Over, and the middle one
    // lies on both.
    Tap({540 - 150, 960});
    Tap({540 + 100, 960});
    Tap({540 + 250, 960});
    EXPECT_EQ(clicked, (std::vector<std::string>{"under", "over", "over"}));
    EXPECT_TRUE(m_clicks.empty()) << "the list under the dialog canvas got nothing";
}

TEST_F(PointerEventsTest, ADisabledButtonDoesNotClickAndShowsItsDisabledColour)
{
    Button& button = *m_rows[0];
    Selectable::ColorBlock colors;
    colors.disabled = Color4(0.4f, 0.4f, 0.4f, 0.5f);
    button.SetColors(colors);
    button.SetIsInteractable(false);
    Tap(CenterOf(button));
    EXPECT_TRUE(m_clicks.empty());
    EXPECT_EQ(button.GetState(), Selectable::EnState::Disabled);
    EXPECT_EQ(button.GetTargetGraphic()->GetDrawColor(), Color4(0.4f, 0.4f, 0.4f, 0.5f));
    // A click from code is refused too and says so by returning false.
    EXPECT_FALSE(button.Click());

    button.SetIsInteractable(true);
    // No frame runs in between: the colour follows the state at once.
    EXPECT_EQ(button.GetTargetGraphic()->GetDrawColor(), colors.normal);
    Tap(CenterOf(button));
    EXPECT_EQ(m_clicks, std::vector<int>{0});
}

TEST_F(PointerEventsTest, PressingTintsTheButtonUntilRelease)
{
    Button& button = *m_rows[1];
    m_input.FeedPointerDown(CenterOf(button));
    // Fed input is handled by the next frame, so the state is read only after it.
    Frame();
    EXPECT_EQ(button.GetState(), Selectable::EnState::Pressed);
    EXPECT_EQ(button.GetTargetGraphic()->GetStateTint(), button.GetColors().pressed);
    m_input.FeedPointerUp(CenterOf(button));
    Frame();
    // Only the end of the press is checked, as the button may rest in some other state than
    // Normal.
    EXPECT_NE(button.GetState(), Selectable::EnState::Pressed);
}

TEST_F(PointerEventsTest, AMouseHighlightsWhatItIsOverAndAFingerDoesNot)
{
    Button& button = *m_rows[1];
    Tap(CenterOf(button));
    Frame();
    EXPECT_EQ(button.GetState(), Selectable::EnState::Normal) << "a lifted finger leaves no highlight";

    // A move without a press acts as a mouse. It visits row 0 first so that the test can also see
    // the highlight leave it.
    m_input.FeedPointerMove(CenterOf(*m_rows[0]));
    Frame();
    m_input.FeedPointerMove(CenterOf(button));
    Frame();
    EXPECT_EQ(button.GetState(), Selectable::EnState::Highlighted);
    EXPECT_EQ(m_rows[0]->GetState(), Selectable::EnState::Normal);
    EXPECT_EQ(button.GetTargetGraphic()->GetStateTint(), button.GetColors().highlighted);
}

TEST_F(PointerEventsTest, HandlersBoundToAComponentFollowATemplateCopy)
{
    // Keeps its own list of rows, which shows whether the template's component or the copy's
    // received the call.
    struct Menu : Component
    {
        void OnClick_Row(int row) { rows.push_back(row); }
        std::vector<int> rows;
    };
    SceneObject& templateRoot = m_engine.GetScenes().Templates().CreateObject("Row template");
    Menu& templateMenu = templateRoot.AddComponent<Menu>();
    RectNode::Of(templateRoot);
    Button& templateButton = UiFactory::CreateButton(templateRoot, "Button", "Go");
    // Binds the component, its method and the argument 7, so that the copy's button can call the
    // copy's Menu rather than this one.
    templateButton.GetOnClick().Add(templateMenu, &Menu::OnClick_Row, 7);

    SceneObject& copy = m_engine.GetScenes().Instantiate(templateRoot, m_root);
    Frame();
    Button* copiedButton = copy.FindChild("Button")->GetComponent<Button>();
    Tap(CenterOf(*copiedButton));
    EXPECT_EQ(copy.GetComponent<Menu>()->rows, std::vector<int>{7});
    EXPECT_TRUE(templateMenu.rows.empty());
}

TEST_F(PointerEventsTest, ScriptsFindUsableButtonsByName)
{
    ASSERT_EQ(m_ui.FindButton("Row 4"), m_rows[4]);
    // Click() runs the handlers directly, so no frame is needed before the check.
    m_ui.FindButton("Row 4")->Click();
    EXPECT_EQ(m_clicks, std::vector<int>{4});
    m_rows[5]->SetIsInteractable(false);
    // The lookup passes over buttons that cannot be used: a row that is not interactable and a
    // hidden one give null, just like an unknown name.
    EXPECT_EQ(m_ui.FindButton("Row 5"), nullptr);
    m_rows[6]->GetObject().SetActive(false);
    EXPECT_EQ(m_ui.FindButton("Row 6"), nullptr);
    EXPECT_EQ(m_ui.FindButton("Nothing"), nullptr);
}

// Back and script clicks must pick the button a tap at the same spot would hit: the one drawn
// last on a canvas, and on the canvas drawn over the others.
TEST_F(PointerEventsTest, BackAndNamedClicksFindTheButtonOnTop)
{
    std::vector<std::string> clicks;
    const auto addBack = [&clicks](SceneObject& parent, const std::string& name)
    {
        Button& button = UiFactory::CreateButton(parent, name, name);
        button.SetIsBackButton(true);
        // The name is captured by value, because the parameter is gone by the time the handler
        // runs.
        button.GetOnClick().Add([&clicks, name] { clicks.push_back(name); });
        return &button;
    };
    // Neither button is moved, so both lie on the same spot and the one created later covers the
    // other.
    addBack(*m_root, "Under");
    Button* over = addBack(*m_root, "Over");
    Frame();
    // Ties the back key to pointer hits: the same button must win both.
    EXPECT_EQ(m_ui.Raycast(CenterOf(*over)), over->GetTargetGraphic());
    m_input.FeedKey(Input::EnKey::Back);
    Frame();
    EXPECT_EQ(clicks, std::vector<std::string>{"Over"});
    EXPECT_FALSE(m_ui.IsBackUnclaimed());

    // Across canvases the sorting order decides, not the order they were made in.
    SceneObject& dialog = CreateRoot("Dialog");
    UiFactory::AddCanvas(dialog, 5);
    Button* dialogBack = addBack(dialog, "DialogBack");
    Button* dialogOk = &UiFactory::CreateButton(dialog, "Ok", "Ok");
    SceneObject& behind = CreateRoot("Behind");
    UiFactory::AddCanvas(behind, -5);
    // This canvas is made last but sorted lowest, so going by creation order would pick the wrong
    // button.
    addBack(behind, "BehindBack");
    UiFactory::CreateButton(behind, "Ok", "Ok");
    Frame();
    EXPECT_EQ(m_ui.FindButton("Ok"), dialogOk);
    m_input.FeedKey(Input::EnKey::Back);
    Frame();
    EXPECT_EQ(clicks.back(), "DialogBack");
    EXPECT_EQ(m_ui.FindButton("DialogBack"), dialogBack);

    // With the three canvases hidden no back button can take the key, so it is reported as
    // unclaimed.
    dialog.SetActive(false);
    behind.SetActive(false);
    m_root->SetActive(false);
    m_input.FeedKey(Input::EnKey::Back);
    Frame();
    EXPECT_TRUE(m_ui.IsBackUnclaimed());
    Frame();
    // The report lasts for one frame and is gone after the next.
    EXPECT_FALSE(m_ui.IsBackUnclaimed());
}

} // namespace
} // namespace fr
