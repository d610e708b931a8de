/*
 * Builds the stage select as a template: a root canvas with a StageSelectControl, a view of group
 * cards and a view with the pager. Pages and rows are templates of their own, which the controller
 * receives by pointer in its settings together with the pager's scroll, strip, arrows and dots.
 * The pager itself therefore starts without pages. Clicks on cards and arrows go straight to the
 * controller, while a stage button reports its place to the ButtonGroupControl of its row. The row
 * and page templates have to exist before the stage view is built, because that view stores their
 * addresses.
 */
#include "content/ui/StageSelectScreen.h"

#include "content/text/StageSelectTexts.h"
#include "content/ui/UiKit.h"
#include "content/ui/result/ResultUi.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/menus/ButtonGroupControl.h"
#include "game/menus/Button_LevelControl.h"
#include "game/menus/Button_wakuControl.h"
#include "game/menus/StageSelectControl.h"

#include <string>

namespace fr
{
namespace
{

using ResultUi::c_Bottom;
using ResultUi::c_Centre;
using ResultUi::c_Top;

// The three names are keys in the shared template store, so they must differ from each other and
// from other templates there. The first is also the one looked up to tell whether the screen was
// already made.
constexpr const char* c_TemplateName = "StageSelect";
constexpr const char* c_PageTemplateName = "StageSelect Page";
constexpr const char* c_RowTemplateName = "StageSelect Row";

// Sets both how the buttons are centred in a row and the range of places, 0 to 4, that the row's
// click handler receives.
constexpr int c_ButtonsPerRow = 5;
// Follows the table of titles, so a new title brings a new card. Keep the count even: the cards
// stand in pairs, and the panel's height is worked out from c_Groups / 2.
constexpr int c_Groups = static_cast<int>(StageSelectTexts::c_GroupTitles.size());
// Used here for the range printed on each card; the cards' starting text "0/100" spells the same
// number out and has to be changed with it.
constexpr int c_StagesPerGroup = 100;

// The pager, its pages and the strip of pages are as wide as each other.
constexpr float c_PageWidth = 1000.0f;
// The gap between neighbouring pages, passed to the controller as StageList_Spacing_X.
constexpr float c_PageSpacing = 120.0f;
// Space kept above and below the pager: the heading, and the arrows over the banner's sixth.
constexpr float c_PagerTop = 240.0f;
constexpr float c_PagerBottom = 490.0f;
// Height of the arrows' and the dots' centres above the bottom edge.
constexpr float c_PagerControlsY = 400.0f;

constexpr Vec2 c_StageButtonSize{168.0f, 150.0f};
// Distance between button centres: 188 less the width of 168 leaves a gap of 20. Five buttons take
// 4 * 188 + 168 = 920 of the page's 1000, so 40 stays free at each side.
constexpr float c_StageButtonPitch = 188.0f;
// The buttons are 150 high, which leaves 8 above and below them in the row.
constexpr float c_RowHeight = 166.0f;

inline constexpr Color4 c_Backdrop{0.02f, 0.03f, 0.08f, 0.6f};
// Deeper than the title's panel: the course must not show through a page of small numbers.
inline constexpr Color4 c_PagerPanel{0.05f, 0.07f, 0.14f, 0.88f};
inline constexpr Color4 c_StageFace = Color4::FromHex(0x3d56b8);
// Fully transparent, for images that exist only to be hit by the pointer.
inline constexpr Color4 c_Clear{1.0f, 1.0f, 1.0f, 0.0f};
inline constexpr Color4 c_Muted = Color4::FromHex(0x6b7086);

// Stretched between the parent's top and bottom less the insets, width wide, pinned at the
// parent's centre by the pivot's x.
void StretchVertically(SceneObject& object, float width, float top, float bottom, float pivotX)
{
    RectNode& rect = RectNode::Of(object);
    rect.SetAnchors({0.5f, 0.0f}, {0.5f, 1.0f});
    rect.SetPivot({pivotX, 0.5f});
    // On a stretched axis the size delta is added to the parent's size, so the insets go in
    // negative. The pager's 240 and 490 give -730: in a parent 1920 high it is 1190 high.
    rect.SetSizeDelta({width, -(top + bottom)});
    // The x offset cancels the pivot, so the rect is centred whatever pivot is chosen: pivot 0
    // with width 1000 puts the left edge at -500. Half the difference of the insets moves the
    // centre: (490 - 240) / 2 = 125 up, which leaves exactly 240 above and 490 below.
    rect.SetAnchoredPosition({(pivotX - 0.5f) * width, (bottom - top) * 0.5f});
}

// Pinned to the parent's left edge, as high as the parent: a page in the strip, or the strip in
// the pager.
void PinLeftFullHeight(SceneObject& object, float width)
{
    RectNode& rect = RectNode::Of(object);
    rect.SetAnchors({0.0f, 0.0f}, {0.0f, 1.0f});
    // The pivot is on the left edge too, so a change of width extends the rect to the right and
    // leaves its start in place.
    rect.SetPivot({0.0f, 0.5f});
    rect.SetSizeDelta({width, 0.0f});
    rect.SetAnchoredPosition({0.0f, 0.0f});
}

// An undrawn image that catches the pointer, so drags that start between buttons still scroll.
void AddDragCatcher(SceneObject& object)
{
    // Unlike the other images and texts here, this one keeps its raycast target on. Switching it
    // off would let the pointer fall through the gaps between buttons.
    object.AddComponent<UiImage>().SetColor(c_Clear);
}

Text& AddPlainText(SceneObject& parent, std::string name, Vec2 position, Vec2 size, std::string text,
                   float fontSize, const Color4& color)
{
    SceneObject& object = UiKit::CreateRect(parent, std::move(name), c_Centre, position, size);
    Text& label = object.AddComponent<Text>();
    label.SetText(std::move(text));
    label.SetFontSize(fontSize);
    label.SetColor(color);
    label.SetAlignment(Text::EnAlignment::MiddleCenter);
    label.SetIsBold(true);
    // These labels lie on buttons, and a label that caught the pointer would come between the tap
    // and its button.
    label.SetIsRaycastTarget(false);
    return label;
}

// One stage button: its number, and under it the mark of its perfect clear.
Button_wakuControl& AddStageButton(SceneObject& row, int place)
{
    // Centres the row on its middle button: place 0 gives (0 - 2) * 188 = -376, place 2 gives 0
    // and place 4 gives 376.
    const float x = (static_cast<float>(place) - (c_ButtonsPerRow - 1) * 0.5f) * c_StageButtonPitch;
    Button& button =
        UiKit::AddButton(row, "Stage", c_Centre, {x, 0.0f}, c_StageButtonSize, c_StageFace, 34.0f);
    SceneObject& object = button.GetObject();
    Button_wakuControl::Settings settings;
    // The "0" is only a starting text; the control gets the label so that it can write the real
    // number.
    settings.StageNoText = AddPlainText(object, "StageNo", {0.0f, 4.0f}, {c_StageButtonSize.x, 80.0f}, "0",
                                        58.0f, UiKit::c_White);
    // Above the number, clear of the button's top edge, as large as the button's width allows.
    settings.BestTimeText = AddPlainText(object, "BestTime", {0.0f, 48.0f}, {c_StageButtonSize.x, 40.0f}, "",
                                         34.0f, ResultUi::c_Gold);
    // The marks share one position and start hidden, so no more than one should be shown at a
    // time. The list keeps the order of c_PerfectMarks, with the object "Perfect1" at index 0.
    for (std::size_t rank = 0; rank < StageSelectTexts::c_PerfectMarks.size(); ++rank)
    {
        Text& mark = AddPlainText(
            object, "Perfect" + std::to_string(rank + 1), {0.0f, -46.0f}, {c_StageButtonSize.x, 44.0f},
            std::string(StageSelectTexts::c_PerfectMarks[rank]), 40.0f, ResultUi::c_Gold);
        mark.GetObject().SetActive(false);
        settings.PerfectStartImage.emplace_back(&mark);
    }
    // Moving the settings in is the last step, since the control has to receive the complete list
    // of marks.
    return object.AddComponent<Button_wakuControl>(std::move(settings));
}

const SceneObject& CreateRowTemplate(SceneManager& scenes)
{
    SceneObject& row = scenes.Templates().CreateObject(c_RowTemplateName);
    RectNode::Of(row).SetSizeDelta({c_PageWidth, c_RowHeight});
    ButtonGroupControl::Settings settings;
    // The buttons are kept aside because their clicks need the row's control, and that control is
    // created only when the list of its stage buttons is full.
    std::vector<Button*> buttons;
    for (int place = 0; place < c_ButtonsPerRow; ++place)
    {
        Button_wakuControl& waku = AddStageButton(row, place);
        settings.m_Button_wakuControlList.emplace_back(&waku);
        buttons.push_back(waku.GetObject().GetComponent<Button>());
    }
    ButtonGroupControl& control = row.AddComponent<ButtonGroupControl>(std::move(settings));
    for (int place = 0; place < c_ButtonsPerRow; ++place)
    {
        // The handler is told the place within the row, not a stage number; turning one into the
        // other is left to the control.
        buttons[static_cast<std::size_t>(place)]->GetOnClick().Add(control, &ButtonGroupControl::OnClick,
                                                                   place);
    }
    return row;
}

// A page: a vertical list whose rows stack under "ScrollArea".
const SceneObject& CreatePageTemplate(SceneManager& scenes, const std::string& areaName)
{
    // The area's name comes from the controller's own settings, so the object made here and the
    // name held there cannot drift apart.
    SceneObject& page = scenes.Templates().CreateObject(c_PageTemplateName);
    PinLeftFullHeight(page, c_PageWidth);
    AddDragCatcher(page);
    ScrollView& scroll = page.AddComponent<ScrollView>();
    // Pages scroll up and down only, while the pager around them scrolls sideways only, so each
    // direction of drag has one scroll view that answers to it.
    scroll.SetIsHorizontal(false);
    scroll.SetIsVertical(true);

    SceneObject& area = page.CreateChild(areaName);
    RectNode& areaRect = RectNode::Of(area);
    // Anchored along the page's top edge with the pivot there as well: the area is as wide as the
    // page and grows downwards, so the first row stays at the top as rows are added.
    areaRect.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    areaRect.SetPivot({0.5f, 1.0f});
    areaRect.SetSizeDelta({0.0f, 0.0f});
    areaRect.SetAnchoredPosition({0.0f, 0.0f});
    auto& layout = area.AddComponent<VerticalLayoutGroup>();
    layout.SetPadding({20.0f, 20.0f, 24.0f, 24.0f});
    layout.SetSpacing(14.0f);
    layout.SetIsForcingExpandWidth(true);
    // Rows keep the height of their template. With the spacing of 14, a row starts 166 + 14 = 180
    // below the one before it.
    layout.SetIsControllingChildHeight(false);
    // The area starts with height zero; the fitter sets it from the layout's preferred height,
    // which gives the scroll view its real content length.
    area.AddComponent<ContentSizeFitter>().SetVerticalFit(ContentSizeFitter::EnFit::PreferredSize);
    scroll.SetContent(&areaRect);
    return page;
}

std::string GroupRange(const SceneObject& where, int group)
{
    // Groups count from 0 and stages from 1: group 0 gives 1 to 100, group 3 gives 301 to 400.
    const int first = group * c_StagesPerGroup + 1;
    return ResultUi::Localised(where, StageSelectTexts::c_RangePrefix) + std::to_string(first) +
           ResultUi::Localised(where, StageSelectTexts::c_RangeSeparator) +
           std::to_string(first + c_StagesPerGroup - 1);
}

// Fills the view the screen opens with, and adds one card control per group to the settings in
// group order, so an index in LevelButtonUI is a group index.
void CreateLevelView(SceneObject& root, StageSelectControl& ctrl)
{
    StageSelectControl::Settings& settings = ctrl.GetSettings();
    SceneObject& view = root.CreateChild("LevelSelectGroup");
    RectNode::Of(view).SetFill();
    settings.LevelSelectGroup = view;
    ResultUi::AddText(view, "Heading", c_Top, {40.0f, -110.0f}, {700.0f, 130.0f}, StageSelectTexts::c_Heading,
                      80.0f, UiKit::c_AccentLight);

    // Two columns of cards on a panel, as the title's buttons sit on theirs.
    constexpr Vec2 cardSize{460.0f, 220.0f};
    constexpr float cardPitch = 244.0f;
    constexpr float firstCardY = -380.0f;
    constexpr float padding = 40.0f;
    // The panel is derived from the cards. Its top is -380 + 110 + 40 = -230. With ten groups its
    // height is 220 + 244 * 4 + 80 = 1276, so it ends at -1506, which is 40 below the last card's
    // lower edge at -1466.
    constexpr float panelTop = firstCardY + cardSize.y * 0.5f + padding;
    constexpr float panelHeight =
        cardSize.y + cardPitch * static_cast<float>(c_Groups / 2 - 1) + padding * 2.0f;
    ResultUi::AddPanel(view, "Panel", c_Top, {0.0f, panelTop - panelHeight * 0.5f}, {1020.0f, panelHeight},
                       UiKit::c_Panel, 70.0f);
    for (int group = 0; group < c_Groups; ++group)
    {
        // Even groups go left and odd ones right, two to a line: group 3 lands at x 240 and y -380
        // - 244 = -624. The columns are 480 apart for cards 460 wide, leaving 20 between them.
        const Vec2 position{(group % 2 == 0 ? -1.0f : 1.0f) * 240.0f,
                            firstCardY - cardPitch * static_cast<float>(group / 2)};
        Button& card = UiKit::AddButton(view, "LevelButton" + std::to_string(group), c_Top, position,
                                        cardSize, UiKit::c_White, 44.0f);
        card.GetOnClick().Add(ctrl, &StageSelectControl::LevelSelectOnClick, group);
        SceneObject& object = card.GetObject();
        Button_LevelControl::Settings level;
        level.LevelTextObject = AddPlainText(
            object, "LevelText", {0.0f, 48.0f}, {cardSize.x - 20.0f, 84.0f},
            ResultUi::Localised(object, StageSelectTexts::c_GroupTitles[static_cast<std::size_t>(group)]),
            ResultUi::LocalisedSize(object, 62.0f), UiKit::c_Ink);
        // The range is not passed to the card's control, unlike the title and the count, so it
        // keeps the text it is given here.
        AddPlainText(object, "Range", {0.0f, -16.0f}, {cardSize.x - 20.0f, 44.0f}, GroupRange(object, group),
                     ResultUi::LocalisedSize(object, 34.0f), c_Muted);
        level.LevelNoObject = AddPlainText(object, "LevelNo", {0.0f, -70.0f}, {cardSize.x - 20.0f, 60.0f},
                                           "0/100", 48.0f, UiKit::c_Accent);
        settings.LevelButtonUI.emplace_back(&object.AddComponent<Button_LevelControl>(std::move(level)));
    }
}

// The anchor is the bottom edge, so the arrows keep level with the page dots, which use the same
// c_PagerControlsY.
Button& AddArrow(SceneObject& parent, const char* name, float x, std::string_view glyph)
{
    Button& arrow =
        UiKit::AddButton(parent, name, c_Bottom, {x, c_PagerControlsY}, {150.0f, 110.0f}, UiKit::c_White);
    UiKit::AddLabel(arrow.GetObject(), "Text", std::string(glyph), 56.0f, UiKit::c_Ink,
                    Text::EnAlignment::MiddleCenter, false);
    return arrow;
}

// Fills the second view and the settings the controller needs to run the pager. Both templates are
// kept by address, so they must stay alive in the template store as long as the screen or its
// copies use them.
void CreateStageView(SceneObject& root, StageSelectControl& ctrl, const SceneObject& page,
                     const SceneObject& row)
{
    StageSelectControl::Settings& settings = ctrl.GetSettings();
    SceneObject& view = root.CreateChild("StageNoSelectGroup");
    RectNode::Of(view).SetFill();
    // Starts hidden, so the screen opens on the group cards.
    view.SetActive(false);
    settings.StageNoSelectGroup = view;

    UiImage& pill = ResultUi::AddPanel(view, "HeadingPill", c_Top, {40.0f, -110.0f}, {520.0f, 130.0f},
                                       UiKit::c_Panel, 65.0f);
    // One label, since it takes the chosen group's title.
    settings.LevelText = AddPlainText(pill.GetObject(), "LevelText", {0.0f, 0.0f}, {500.0f, 120.0f}, "",
                                      ResultUi::LocalisedSize(view, 72.0f), UiKit::c_White);

    UiImage& panel =
        ResultUi::AddPanel(view, "PagerPanel", c_Centre, {0.0f, 0.0f}, {0.0f, 0.0f}, c_PagerPanel, 60.0f);
    // The panel frames the pager by 20 on every side: it is 40 wider, and both of its insets are
    // 20 smaller.
    StretchVertically(panel.GetObject(), c_PageWidth + 40.0f, c_PagerTop - 20.0f, c_PagerBottom - 20.0f,
                      0.5f);

    SceneObject& pager = view.CreateChild("Pager");
    // Same insets as the panel's base values, but with the pivot on the left edge, where the strip
    // begins.
    StretchVertically(pager, c_PageWidth, c_PagerTop, c_PagerBottom, 0.0f);
    AddDragCatcher(pager);
    // Clips the strip to the pager; without it the neighbouring pages would show beside the
    // current one.
    pager.AddComponent<RectMask>();
    ScrollView& scroll = pager.AddComponent<ScrollView>();
    scroll.SetIsHorizontal(true);
    scroll.SetIsVertical(false);
    // Reports scrolling to the controller, so a drag reaches it just as a tap on an arrow does.
    scroll.GetOnValueChanged().Add(ctrl, &StageSelectControl::OnValueChanged);
    SceneObject& strip = pager.CreateChild("StageLists");
    // One page wide to begin with, since no page stands in the strip yet.
    PinLeftFullHeight(strip, c_PageWidth);
    scroll.SetContent(&RectNode::Of(strip));
    settings.PagerScroll = scroll;
    settings.StageLists = RectNode::Of(strip);
    settings.StageList_Spacing_X = c_PageSpacing;
    settings.StageListObject = &page;
    settings.ButtonGroup = &row;

    Button& left = AddArrow(view, "PageLeft", -400.0f, StageSelectTexts::c_PageLeft);
    left.GetOnClick().Add(ctrl, &StageSelectControl::PageLeftButtonOnClick);
    settings.CursorLeft = left.GetObject();
    Button& right = AddArrow(view, "PageRight", 400.0f, StageSelectTexts::c_PageRight);
    right.GetOnClick().Add(ctrl, &StageSelectControl::PageRightButtonOnClick);
    settings.CursorRight = right.GetObject();

    // The dots sit on a pill of their own, to read over whatever the course shows there.
    SceneObject& dots = ResultUi::AddPanel(view, "PageDots", c_Bottom, {0.0f, c_PagerControlsY},
                                           {500.0f, 56.0f}, UiKit::c_Panel, 28.0f)
                            .GetObject();
    // The count comes from the controller's settings, so dots and pages agree. At a pitch of 46
    // the row is centred: five pages would give -92, -46, 0, 46 and 92. The pill, 500 wide, holds
    // eleven dots at most (10 * 46 + 26 = 486).
    for (int page = 0; page < settings.PageMax; ++page)
    {
        const float x = (static_cast<float>(page) - static_cast<float>(settings.PageMax - 1) * 0.5f) * 46.0f;
        // All dots start in the colour of a page that is not shown. The controller receives their
        // group rather than single dots, so the order in which they are created here is the page
        // order.
        ResultUi::AddPanel(dots, "Dot" + std::to_string(page), c_Centre, {x, 0.0f}, {26.0f, 26.0f},
                           StageSelectControl::c_OtherDotColor, 13.0f);
    }
    settings.PageDotGroup = dots;
}

} // namespace

const SceneObject& StageSelectScreen::GetTemplate(SceneManager& scenes)
{
    // Leaves before anything is created, so repeated calls neither build a second set of row and
    // page templates nor disturb the first.
    if (const SceneObject* made = scenes.Templates().FindObject(c_TemplateName, true))
    {
        return *made;
    }
    SceneObject& root = scenes.Templates().CreateObject(c_TemplateName);
    UiKit::AddScreenCanvas(root, c_SortOrder);
    // The controller comes before the page template, which takes the area's name from its
    // settings.
    StageSelectControl& ctrl = root.AddComponent<StageSelectControl>();
    const SceneObject& row = CreateRowTemplate(scenes);
    const SceneObject& page = CreatePageTemplate(scenes, ctrl.GetSettings().strAreaObjectName);

    // The course shows dimmed through, and nothing under the screen takes a tap.
    SceneObject& backdrop = root.CreateChild("Backdrop");
    RectNode::Of(backdrop).SetFill();
    backdrop.AddComponent<UiImage>().SetColor(c_Backdrop);

    CreateLevelView(root, ctrl);
    CreateStageView(root, ctrl, page, row);

    // A child of the root, outside both views, so it remains in place when they are switched. One
    // handler therefore serves both, and the controller has to tell from its own state where to go
    // back to.
    Button& back =
        ResultUi::AddButton(root, "ReturnButton", {0.0f, 1.0f}, {130.0f, -110.0f}, {200.0f, 110.0f},
                            UiKit::c_White, StageSelectTexts::c_Back, 46.0f, UiKit::c_Ink);
    back.GetOnClick().Add(ctrl, &StageSelectControl::ReturnButtonOnClick);
    // Also ties the device's Back to this button, so both take the same path.
    back.SetIsBackButton(true);
    return root;
}

} // namespace fr
