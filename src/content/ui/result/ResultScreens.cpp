/*
 * Builds the success and failure screens and fills the controller's settings with the objects it
 * has to reach later. On success the main parts start hidden, and one of two ResultPresentation
 * timelines, started by activating its object, reveals them step by step. The failure screen has
 * no timeline and stands complete from the start. Both share the helpers for the money panel, the
 * bonus button and the leave buttons, whose clicks go straight to ResultSceneCtrl.
 */
#include "content/ui/result/ResultScreens.h"

#include "content/ui/UiKit.h"
#include "content/ui/result/ResultPresentation.h"
#include "content/ui/result/ResultTexts.h"
#include "content/ui/result/ResultTimeRow.h"
#include "content/ui/result/ResultUi.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "game/menus/ResultSceneCtrl.h"
#include "game/menus/ResultTextCtrl.h"

namespace fr
{
namespace
{

using namespace ResultUi;

// What a screen needs from its money panel. The scene owns both objects; these are plain pointers
// to them.
struct Panel
{
    // The whole panel, which the success screen hides and lets its timelines reveal.
    SceneObject* root = nullptr;
    // The balance figure, handed to the controller.
    Text* money = nullptr;
};

// Coins of the run against coins on the course, and the balance counting up.
Panel AddMoneyPanel(SceneObject& screen, float y)
{
    UiImage& panel =
        AddPanel(screen, "MoneyPanel", c_Centre, {0.0f, y}, {920.0f, 420.0f}, UiKit::c_Panel, 60.0f);
    SceneObject& root = panel.GetObject();
    constexpr Vec2 left{0.0f, 0.5f};
    constexpr Vec2 right{1.0f, 0.5f};
    AddText(root, "CoinsCaption", left, {360.0f, 95.0f}, {400.0f, 110.0f}, ResultTexts::c_Coins, 64.0f,
            UiKit::c_White, false, Text::EnAlignment::MiddleLeft);
    AddCoinIcon(root, left, {100.0f, 95.0f}, 90.0f);
    // This label has a shadow, so it consists of two text objects under one holder. Both need the
    // component below, or the shadow would keep the raw format string.
    Text& coins =
        AddText(root, "CoinsText", right, {-250.0f, 95.0f}, {440.0f, 120.0f},
                std::string(ResultTexts::c_CoinsFormat), 84.0f, c_Gold, true, Text::EnAlignment::MiddleRight);
    // The authored "{0} / {1}" is filled on the first frame, shadow and face alike.
    for (SceneObject* part : {coins.GetObject().GetParent()->FindChild("Shadow"), &coins.GetObject()})
    {
        if (part != nullptr)
        {
            part->AddComponent<ResultTextCtrl>();
        }
    }
    AddPanel(root, "Rule", c_Centre, {0.0f, 0.0f}, {820.0f, 6.0f}, {1.0f, 1.0f, 1.0f, 0.25f}, 3.0f);
    AddText(root, "MoneyCaption", left, {360.0f, -95.0f}, {400.0f, 110.0f}, ResultTexts::c_Money, 64.0f,
            UiKit::c_White, false, Text::EnAlignment::MiddleLeft);
    UiImage& wallet =
        AddPanel(root, "MoneyIcon", left, {100.0f, -95.0f}, {96.0f, 72.0f}, Color4::FromHex(0x2ecc71), 14.0f);
    AddText(wallet.GetObject(), "Sign", c_Centre, {0.0f, 0.0f}, {96.0f, 72.0f}, std::string("$"), 54.0f,
            UiKit::c_White, false);
    // Drawn without a shadow on purpose of the single pointer returned: only this Text is handed
    // on, so a shadow part would go on showing "0".
    Text& money = AddText(root, "MoneyText", right, {-250.0f, -95.0f}, {440.0f, 120.0f}, std::string("0"),
                          92.0f, UiKit::c_White, false, Text::EnAlignment::MiddleRight);
    return {&root, &money};
}

// Both screens use the same button and handler and differ only in height. It is returned visible;
// the success screen hides it itself.
Button& AddBonusButton(SceneObject& screen, ResultSceneCtrl& ctrl, float y)
{
    Button& bonus = AddButton(screen, "ButtonAds", c_Centre, {0.0f, y}, {880.0f, 170.0f}, UiKit::c_Accent,
                              ResultTexts::c_Bonus, 62.0f, UiKit::c_White);
    bonus.GetOnClick().Add(ctrl, &ResultSceneCtrl::OnClick_ButtonAds);
    return bonus;
}

// A mark on the Title button while some locked car is affordable: the garage is behind Title.
SceneObject& AddBuyMark(Button& title)
{
    // Anchored to the button's top right corner and moved 40 units inwards, so it straddles the
    // upper edge. As a child of the button it moves and hides with it.
    UiImage& mark = AddPanel(title.GetObject(), "PossibleBuyMark", {1.0f, 1.0f}, {-40.0f, 0.0f},
                             {300.0f, 76.0f}, Color4::FromHex(0xff3b5c), 38.0f);
    AddText(mark.GetObject(), "Text", c_Centre, {0.0f, 0.0f}, {300.0f, 76.0f}, ResultTexts::c_CanBuy, 44.0f,
            UiKit::c_White, false);
    // Off by default; it shows only once something activates it through m_PossibleBuyMarks.
    mark.GetObject().SetActive(false);
    return mark.GetObject();
}

// Anchored at the bottom, so position.y counts upwards from the lower edge of parent. The handler
// is a member of ResultSceneCtrl, and ctrl must live as long as the button can be clicked.
Button& AddLeaveButton(SceneObject& parent, ResultSceneCtrl& ctrl, const char* name,
                       void (ResultSceneCtrl::*handler)(), Vec2 position, Vec2 size, const Color4& color,
                       const LocalisedText& label, float fontSize, const Color4& textColor)
{
    Button& button = AddButton(parent, name, c_Bottom, position, size, color, label, fontSize, textColor);
    button.GetOnClick().Add(ctrl, handler);
    return button;
}

// Returns the object it switched off, so that creating, hiding and storing fit in one expression.
SceneObject& Hidden(SceneObject& object)
{
    object.SetActive(false);
    return object;
}

// The badges of one parent lie on the same spot, so only one should be active at a time. With
// stars = 2 the text is "★★".
SceneObject& AddBadge(SceneObject& parent, const char* name, int stars)
{
    std::string text;
    for (int i = 0; i < stars; ++i)
    {
        text += "★";
    }
    // The returned object is two levels above this text. Hiding only the face would leave its
    // shadow visible.
    Text& label = AddText(parent, name, c_Centre, {0.0f, 0.0f}, {700.0f, 150.0f}, text, 140.0f, c_Gold);
    // The label's face sits in its holder, inside the named rectangle.
    return Hidden(*label.GetObject().GetParent()->GetParent());
}

} // namespace

void ResultScreens::CreateSuccess(Scene& scene, ResultSceneCtrl& ctrl)
{
    ResultSceneCtrl::Settings& settings = ctrl.GetSettings();
    SceneObject& screen = scene.CreateObject("ScreenSuccess");
    UiKit::AddScreenCanvas(screen, c_SortOrder);
    settings.m_ScreenSuccess = screen;

    // A soft band behind the header keeps it readable over any sky.
    AddPanel(screen, "HeaderBand", c_Top, {0.0f, -450.0f}, {1080.0f, 400.0f}, {0.0f, 0.0f, 0.0f, 0.28f},
             0.0f);
    // Both headers are built and hidden; each is a step of just one timeline, so the timeline that
    // runs decides which is seen.
    SceneObject& clear = Hidden(AddGroup(screen, "HeaderClear", c_Top, {0.0f, -440.0f}, {1040.0f, 220.0f}));
    AddText(clear, "Text", c_Centre, {0.0f, 0.0f}, {1040.0f, 220.0f}, ResultTexts::c_Clear, 140.0f, c_Gold);

    SceneObject& perfect =
        Hidden(AddGroup(screen, "HeaderPerfect", c_Top, {0.0f, -430.0f}, {1040.0f, 300.0f}));
    AddText(perfect, "Text", c_Centre, {0.0f, 40.0f}, {1040.0f, 200.0f}, ResultTexts::c_Perfect, 170.0f,
            c_Gold);
    AddText(perfect, "AllCoins", c_Centre, {0.0f, -110.0f}, {1000.0f, 80.0f}, ResultTexts::c_AllCoins, 56.0f,
            UiKit::c_White);
    // Hidden on two levels: the perfect timeline shows this group, but a badge inside appears only
    // when it has been activated as well.
    SceneObject& badges = Hidden(AddGroup(screen, "PerfectBadges", c_Top, {0.0f, -680.0f}, {700.0f, 160.0f}));
    // The numbering runs against the stars: PerfectStar1 carries three, PerfectStar3 one.
    settings.m_PerfectStar1 = AddBadge(badges, "PerfectStar1", 3);
    settings.m_PerfectStar2 = AddBadge(badges, "PerfectStar2", 2);
    settings.m_PerfectStar3 = AddBadge(badges, "PerfectStar3", 1);

    const Panel panel = AddMoneyPanel(screen, -20.0f);
    Hidden(*panel.root);
    settings.m_TextMoneySuccess = panel.money;
    SceneObject& timeRow = ResultTimeRow::Add(screen);

    Button& bonus = AddBonusButton(screen, ctrl, -345.0f);
    // The controller gets the same button that the timelines reveal. Their step activates it
    // whatever its state was before that time.
    settings.m_AdsButtonSuccess = Hidden(bonus.GetObject());

    // The three buttons sit under one hidden parent, so a single step brings them in together and
    // none can be pressed earlier.
    SceneObject& group = Hidden(screen.CreateChild("ButtonGroupSuccess"));
    RectNode::Of(group).SetFill();
    settings.m_ButtonGroupSuccess = group;
    AddLeaveButton(group, ctrl, "ButtonNext", &ResultSceneCtrl::OnClick_ButtonNext, {0.0f, 410.0f},
                   {760.0f, 200.0f}, UiKit::c_Go, ResultTexts::c_Next, 110.0f, UiKit::c_White);
    // Retry and Title share a row: 360 wide at x = -200 and 200, they leave a gap of 40 units in
    // the middle.
    AddLeaveButton(group, ctrl, "ButtonRetry", &ResultSceneCtrl::OnClick_ButtonRetry, {-200.0f, 200.0f},
                   {360.0f, 150.0f}, UiKit::c_White, ResultTexts::c_Retry, 64.0f, UiKit::c_Ink);
    Button& title =
        AddLeaveButton(group, ctrl, "ButtonTitle", &ResultSceneCtrl::OnClick_ButtonTitle, {200.0f, 200.0f},
                       {360.0f, 150.0f}, UiKit::c_White, ResultTexts::c_Title, 64.0f, UiKit::c_Ink);
    settings.m_PossibleBuyMarks.emplace_back(AddBuyMark(title));

    // The presentations: a clear that missed coins, and a perfect one with its badge.
    SceneObject& timelineSuccess = Hidden(screen.CreateChild("TimelineSuccess"));
    // Steps must be in rising time order, because ResultPresentation waits at the first one that
    // is not due: with the group at 1.1 s in front, the rest would wait for it. Targets are hidden
    // beforehand, since a step only activates and scales them.
    timelineSuccess.AddComponent<ResultPresentation>(std::vector<ResultPresentation::Step>{
        {0.0f, clear}, {0.2f, timeRow}, {0.35f, *panel.root}, {0.75f, bonus.GetObject()}, {1.1f, group}});
    settings.m_TimelineSuccess = timelineSuccess;
    SceneObject& timelinePerfect = Hidden(screen.CreateChild("TimelinePerfect"));
    // The badge takes an extra step at 0.35 s, so panel, bonus and buttons each come 0.35 s later
    // than after a plain clear, the buttons at 1.45 instead of 1.1 s. Both timelines scale the
    // same panel and buttons, so only one should be active.
    timelinePerfect.AddComponent<ResultPresentation>(
        std::vector<ResultPresentation::Step>{{0.0f, perfect},
                                              {0.2f, timeRow},
                                              {0.35f, badges},
                                              {0.7f, *panel.root},
                                              {1.1f, bonus.GetObject()},
                                              {1.45f, group}});
    settings.m_TimelinePerfect = timelinePerfect;
}

// Nothing but the buy mark is hidden here, so the player can retry at once.
void ResultScreens::CreateFailed(Scene& scene, ResultSceneCtrl& ctrl)
{
    ResultSceneCtrl::Settings& settings = ctrl.GetSettings();
    SceneObject& screen = scene.CreateObject("ScreenFailed");
    UiKit::AddScreenCanvas(screen, c_SortOrder);
    settings.m_ScreenFailed = screen;

    AddShade(screen, "Dim", {0.05f, 0.0f, 0.08f, 0.45f});
    AddText(screen, "Header", c_Top, {0.0f, -440.0f}, {1040.0f, 220.0f}, ResultTexts::c_Failed, 150.0f,
            c_Red);
    Text& hint = AddText(screen, "Hint", c_Top, {0.0f, -590.0f}, {1000.0f, 90.0f},
                         ResultTexts::c_FailedProgressFormat, 60.0f, UiKit::c_White);
    // Shadow and face are both handed over, because a new hint has to be written to each of them.
    settings.m_FailedHintTexts = ShadowedParts(hint);
    // The alternative hint is resolved to the screen's language now and stored, ready to replace
    // the progress text.
    settings.m_FailedHintNearGoal = Localised(screen, ResultTexts::c_FailedHint);

    // Only the figure is needed here; the panel itself stays visible.
    const Panel panel = AddMoneyPanel(screen, 40.0f);
    settings.m_TextMoneyFailed = panel.money;
    Button& bonus = AddBonusButton(screen, ctrl, -330.0f);
    settings.m_AdsButtonFailed = bonus.GetObject();

    // Retry takes the place, size and colour that Next has on the success screen.
    AddLeaveButton(screen, ctrl, "ButtonRetry", &ResultSceneCtrl::OnClick_ButtonRetry, {0.0f, 410.0f},
                   {760.0f, 200.0f}, UiKit::c_Go, ResultTexts::c_Retry, 110.0f, UiKit::c_White);
    Button& title =
        AddLeaveButton(screen, ctrl, "ButtonTitle", &ResultSceneCtrl::OnClick_ButtonTitle, {0.0f, 200.0f},
                       {460.0f, 150.0f}, UiKit::c_White, ResultTexts::c_Title, 64.0f, UiKit::c_Ink);
    // Added to the same list as the mark of the success screen, so the controller can treat the
    // marks of both alike.
    settings.m_PossibleBuyMarks.emplace_back(AddBuyMark(title));
}

} // namespace fr
