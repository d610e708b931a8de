/*
 * Builds the title under one root that stays inactive until someone switches it on, and returns
 * that root with its controller. Buttons are wired to TitleSceneCtrl as they are made, except for
 * the ghost switch and the quit dialog, which have controllers of their own on the same root.
 * Objects that the controllers must show, hide or rewrite are passed through their settings.
 * Labels made through UiKit's localised helper collect in two language lists, which go to a
 * LocalizeCtrl as the last step. Small drawings such as the switch icons are put together from
 * rounded panels, without image files.
 */
#include "content/ui/TitleScreen.h"

#include "content/text/GameTexts.h"
#include "content/ui/UiKit.h"
#include "content/ui/garage/GarageScreen.h"
#include "content/ui/result/ResultUi.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "game/ads/AdsScreenAdjust.h"
#include "game/menus/GhostSwitchCtrl.h"
#include "game/menus/LocalizeCtrl.h"
#include "game/menus/MoneyTextCtrl.h"
#include "game/menus/NoticeCtrl.h"
#include "game/menus/QuitDialogCtrl.h"
#include "game/menus/SwitchStateCtrl.h"
#include "game/menus/TitleSceneCtrl.h"
#include "game/play/StageNameTxtCtrl.h"

namespace fr
{
namespace
{

constexpr Vec2 c_Centre{0.5f, 0.5f};
// Switches stand at x -205 and 205, so a width of 390 leaves 20 between two of them.
constexpr Vec2 c_SwitchSize{390.0f, 130.0f};

// A plain rounded rectangle, and the building block of the icons below. It lets the pointer
// through, since many of these lie on top of buttons and would otherwise take their taps.
UiImage& AddPanel(SceneObject& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size,
                  const Color4& color, float radius)
{
    SceneObject& object = UiKit::CreateRect(parent, name, anchor, position, size);
    UiImage& image = object.AddComponent<UiImage>();
    image.SetColor(color);
    image.SetCornerRadius(radius);
    image.SetIsRaycastTarget(false);
    return image;
}

// Makes a button, connects it to a member function of the title's controller and gives it a label
// in both languages. The label's objects are added to the lists, so call it before Create moves
// them away.
Button& AddTitleButton(SceneObject& parent, TitleSceneCtrl& ctrl, const char* name,
                       void (TitleSceneCtrl::*handler)(), Vec2 anchor, Vec2 position, Vec2 size,
                       const Color4& color, const LocalisedText& label, float fontSize,
                       const Color4& textColor, UiKit::LocaliseLists& lists)
{
    Button& button = UiKit::AddButton(parent, name, anchor, position, size, color);
    button.GetOnClick().Add(ctrl, handler);
    UiKit::AddLocalisedLabel(button.GetObject(), label, fontSize, textColor, lists, false);
    return button;
}

// The picture on the left of a switch, drawn in ink in a 90 x 90 box.
void AddSwitchIcon(SceneObject& icon, SwitchStateCtrl::EnSwitch kind)
{
    // Positions are measured from the centre of the icon's box. A new kind of switch needs a case
    // here, or its button appears without a picture.
    switch (kind)
    {
    case SwitchStateCtrl::EnSwitch::Sound:
        // A speaker sending out sound.
        AddPanel(icon, "Box", c_Centre, {-22.0f, 0.0f}, {20.0f, 30.0f}, UiKit::c_Ink, 3.0f);
        // Taller than the box beside it and overlapping it: the cone covers -15 to 3, the box -32
        // to -12, so the two read as one shape.
        AddPanel(icon, "Cone", c_Centre, {-6.0f, 0.0f}, {18.0f, 56.0f}, UiKit::c_Ink, 5.0f);
        AddPanel(icon, "Wave", c_Centre, {16.0f, 0.0f}, {8.0f, 30.0f}, UiKit::c_Ink, 4.0f);
        AddPanel(icon, "Wave", c_Centre, {32.0f, 0.0f}, {8.0f, 52.0f}, UiKit::c_Ink, 4.0f);
        break;
    case SwitchStateCtrl::EnSwitch::Vibration:
    {
        // A phone with a shake line on each side.
        UiImage& phone = AddPanel(icon, "Phone", c_Centre, {0.0f, 0.0f}, {40.0f, 66.0f}, UiKit::c_Ink, 9.0f);
        // Raised by 2, so the white area leaves a rim of 8 above and 12 below, like a phone with a
        // thicker chin.
        AddPanel(phone.GetObject(), "Screen", c_Centre, {0.0f, 2.0f}, {28.0f, 46.0f}, UiKit::c_White, 4.0f);
        for (const float x : {-36.0f, 36.0f})
        {
            AddPanel(icon, "Shake", c_Centre, {x, 0.0f}, {8.0f, 40.0f}, UiKit::c_Ink, 4.0f);
        }
        break;
    }
    case SwitchStateCtrl::EnSwitch::Ghost:
    {
        // A little ghost: a round head, a body with three scallops at the hem, two eyes.
        UiImage& head = AddPanel(icon, "Head", c_Centre, {0.0f, 8.0f}, {56.0f, 56.0f}, UiKit::c_Ink, 28.0f);
        // The head is a circle from -20 to 36 and this square-cornered block reaches from 8, the
        // head's middle, down to -28, so the sides run straight down from its widest point.
        AddPanel(icon, "Body", c_Centre, {0.0f, -10.0f}, {56.0f, 36.0f}, UiKit::c_Ink, 0.0f);
        for (const float x : {-19.0f, 0.0f, 19.0f})
        {
            // Circles centred on the body's lower edge, so only their lower halves stick out.
            // Three of width 18 at a pitch of 19 cover -28 to 28, the exact width of the body.
            AddPanel(icon, "Hem", c_Centre, {x, -28.0f}, {18.0f, 18.0f}, UiKit::c_Ink, 9.0f);
        }
        for (const float x : {-11.0f, 11.0f})
        {
            // Children of the head, so their offsets count from the head's centre and not from the
            // icon's.
            AddPanel(head.GetObject(), "Eye", c_Centre, {x, 2.0f}, {11.0f, 16.0f}, UiKit::c_White, 5.5f);
        }
        break;
    }
    }
}

// A switch: its icon on the left, its name, and under the name the word ON or OFF.
template <typename Ctrl>
Button& AddSwitchButton(SceneObject& parent, Ctrl& ctrl, const char* name, void (Ctrl::*handler)(),
                        Vec2 position, const LocalisedText& label, SwitchStateCtrl::EnSwitch kind,
                        UiKit::LocaliseLists& lists)
{
    // A template on the controller's type, because the sound and vibration switches belong to
    // TitleSceneCtrl and the ghost switch to GhostSwitchCtrl.
    Button& button = UiKit::AddButton(parent, name, c_Centre, position, c_SwitchSize, UiKit::c_White);
    button.GetOnClick().Add(ctrl, handler);
    SceneObject& object = button.GetObject();
    AddSwitchIcon(UiKit::CreateRect(object, "Icon", {0.0f, 0.5f}, {62.0f, 0.0f}, {90.0f, 90.0f}), kind);
    // The pivot on the left edge makes 122 the start of the text, clear of the icon, which ends at
    // 62 + 45 = 107. The state words use the same 122 and line up under the name.
    SceneObject& nameBox =
        UiKit::CreateRect(object, "Name", {0.0f, 0.5f}, {122.0f, 24.0f}, {256.0f, 66.0f}, {0.0f, 0.5f});
    UiKit::AddLocalisedLabel(nameBox, label, 44.0f, UiKit::c_Ink, lists, false,
                             Text::EnAlignment::MiddleLeft);
    SwitchStateCtrl& state = object.AddComponent<SwitchStateCtrl>();
    state.GetSettings().m_Switch = kind;
    // Makes one of the two state words. Both occupy the same box, so they would overprint if shown
    // together; SwitchStateCtrl gets both objects and its kind so that it can choose between them.
    const auto addState = [&](const char* stateName, const LocalisedText& word, const Color4& color)
    {
        SceneObject& box = UiKit::CreateRect(object, stateName, {0.0f, 0.5f}, {122.0f, -30.0f},
                                             {256.0f, 56.0f}, {0.0f, 0.5f});
        UiKit::AddLocalisedLabel(box, word, 40.0f, color, lists, false, Text::EnAlignment::MiddleLeft);
        return &box;
    };
    // The pointers stay valid after the helper returns, because the boxes are children of the
    // button and not local objects.
    state.GetSettings().m_OnObject = addState("StateOn", GameTexts::c_SwitchOn, UiKit::c_Go);
    state.GetSettings().m_OffObject = addState("StateOff", GameTexts::c_SwitchOff, Color4::FromHex(0x3a3f52));
    return button;
}

// The player's money with its coin, beside the stage.
void AddMoney(SceneObject& screen)
{
    // Covers x 40 to 420, while the stage pill beside it ends at 10, so 30 remains between them.
    UiImage& pill =
        AddPanel(screen, "MoneyPill", c_Centre, {230.0f, 280.0f}, {380.0f, 120.0f}, UiKit::c_Panel, 60.0f);
    SceneObject& coin =
        UiKit::CreateRect(pill.GetObject(), "CoinIcon", {0.0f, 0.5f}, {64.0f, 0.0f}, {76.0f, 76.0f});
    UiImage& rim = coin.AddComponent<UiImage>();
    rim.SetColor(Color4::FromHex(0xe0a100));
    rim.SetCornerRadius(38.0f);
    rim.SetIsRaycastTarget(false);
    AddPanel(coin, "Face", c_Centre, {0.0f, 0.0f}, {56.0f, 56.0f}, UiKit::c_AccentLight, 28.0f);
    SceneObject& amount = UiKit::CreateRect(pill.GetObject(), "MoneyText", {0.0f, 0.5f}, {118.0f, 0.0f},
                                            {240.0f, 100.0f}, {0.0f, 0.5f});
    Text& text = amount.AddComponent<Text>();
    text.SetFontSize(64.0f);
    // The sum has no fixed length; a long one is drawn smaller instead of running out of its 240
    // wide box.
    text.SetIsShrinkingToFit(true);
    text.SetIsBold(true);
    text.SetColor(UiKit::c_White);
    text.SetAlignment(Text::EnAlignment::MiddleLeft);
    text.SetIsRaycastTarget(false);
    // The control sits on the pill and is handed the text of a child, so it does not depend on
    // finding the child by name.
    pill.GetObject().AddComponent<MoneyTextCtrl>().GetSettings().m_Text = text;
}

// Shown for a moment above the link when the browser cannot be started.
NoticeCtrl& AddUrlNotice(SceneObject& screen, UiKit::LocaliseLists& lists)
{
    UiImage& panel = AddPanel(screen, "OpenUrlFailedNotice", c_Centre, {0.0f, -660.0f}, {900.0f, 110.0f},
                              UiKit::c_Ink, 55.0f);
    UiKit::AddLocalisedLabel(panel.GetObject(), GameTexts::c_PageNotOpened, 46.0f, UiKit::c_White, lists,
                             false);
    NoticeCtrl& notice = panel.GetObject().AddComponent<NoticeCtrl>();
    // Hidden from the start. The control is returned so that the title's controller can bring the
    // notice up when it is needed.
    panel.GetObject().SetActive(false);
    return notice;
}

// The question Back asks on the title, over everything of the title; closed until then.
void AddQuitDialog(SceneObject& title)
{
    using namespace ResultUi;
    // The controller goes on the title and not on the dialog: the dialog is inactive while closed,
    // and a controller on it would be switched off with it.
    QuitDialogCtrl& ctrl = title.AddComponent<QuitDialogCtrl>();
    SceneObject& dialog = title.CreateChild("QuitDialog");
    RectNode::Of(dialog).SetFill();
    dialog.SetActive(false);
    ctrl.GetSettings().m_QuitDialog = &dialog;
    ResultUi::AddShade(dialog, "Shade", c_Dim);
    SceneObject& card =
        ResultUi::AddPanel(dialog, "Card", c_Centre, {0.0f, 0.0f}, {900.0f, 560.0f}, c_Card, 70.0f)
            .GetObject();
    AddText(card, "Question", c_Top, {0.0f, -150.0f}, {820.0f, 130.0f}, GameTexts::c_QuitAsk, 76.0f,
            UiKit::c_Ink, false);
    Button& stay = ResultUi::AddButton(card, "StayButton", c_Bottom, {-205.0f, 130.0f}, {370.0f, 150.0f},
                                       UiKit::c_Go, GameTexts::c_QuitNo, 66.0f, UiKit::c_White);
    stay.GetOnClick().Add(ctrl, &QuitDialogCtrl::OnClick_StayButton);
    // While the question is open, Back gives the harmless answer and stays, so pressing it
    // repeatedly does not leave the game.
    stay.SetIsBackButton(true);
    ResultUi::AddButton(card, "QuitButton", c_Bottom, {205.0f, 130.0f}, {370.0f, 150.0f}, c_Grey,
                        GameTexts::c_QuitYes, 66.0f, UiKit::c_Ink)
        .GetOnClick()
        .Add(ctrl, &QuitDialogCtrl::OnClick_QuitButton);
}

} // namespace

// Creates everything of the title in the scene. The order matters in two places: the root is made
// inactive before it gets any content, and the lists are moved only when the last localised label
// exists.
TitleScreen::Built TitleScreen::Create(SceneManager& scenes)
{
    SceneObject& title = scenes.CreateObject("Title");
    // Keeps a half-built title from showing. Nothing below turns it on again, so the caller has to
    // activate the returned object.
    title.SetActive(false);
    UiKit::AddScreenCanvas(title, c_SortOrder);
    TitleSceneCtrl& ctrl = title.AddComponent<TitleSceneCtrl>();
    TitleSceneCtrl::Settings& settings = ctrl.GetSettings();
    UiKit::LocaliseLists lists;

    SceneObject& screen = title.CreateChild("TitleScreen");
    RectNode::Of(screen).SetFill();
    // Below the mediator's banner when it shows at the top.
    screen.AddComponent<AdsScreenAdjust>();
    settings.m_TitleScreen = &screen;
    // The garage is built here too, before the rest of the title, and the controller keeps the
    // address of the result.
    settings.m_CollectionMenuTemplate = &GarageScreen::Create(scenes);

    SceneObject& logo = UiKit::CreateRect(screen, "Logo", c_Centre, {0.0f, 690.0f}, {1040.0f, 440.0f});
    UiKit::AddLabel(logo, "Text", std::string(GameTexts::c_Logo), 170.0f, UiKit::c_AccentLight);
    SceneObject& tagline = UiKit::CreateRect(screen, "Tagline", c_Centre, {0.0f, 410.0f}, {1000.0f, 90.0f});
    UiKit::AddLocalisedLabel(tagline, GameTexts::c_Tagline, 54.0f, UiKit::c_White, lists);

    UiImage& stagePill =
        AddPanel(screen, "StagePill", c_Centre, {-200.0f, 280.0f}, {420.0f, 120.0f}, UiKit::c_Panel, 60.0f);
    SceneObject& stageName = stagePill.GetObject().CreateChild("StageName");
    // Clear of the pill's round ends; "STAGE 1000" is drawn smaller to stay inside.
    RectNode& stageRect = RectNode::Of(stageName);
    stageRect.SetFill();
    // A negative delta on a filled rect shrinks it: the pill's 420 less 60 gives 360, or 30 free
    // at each end.
    stageRect.SetSizeDelta({-60.0f, 0.0f});
    Text& stageText = stageName.AddComponent<Text>();
    stageText.SetFontSize(70.0f);
    stageText.SetIsShrinkingToFit(true);
    stageText.SetIsBold(true);
    stageText.SetColor(UiKit::c_White);
    stageText.SetAlignment(Text::EnAlignment::MiddleCenter);
    stageText.SetIsRaycastTarget(false);
    // The control is on the pill while the text belongs to its child, the same arrangement as the
    // stage pill of the in-play display.
    stagePill.GetObject().AddComponent<StageNameTxtCtrl>();
    settings.m_StageName = &stagePill.GetObject();
    AddMoney(screen);

    SceneObject& group = screen.CreateChild("ButtonGroup");
    RectNode::Of(group).SetFill();
    settings.m_ButtonGroup = &group;
    // Reaches from 210 down to -630 around the rows of buttons. The rows are centred at 40, -190,
    // -365 and -530, with 30 to 35 between them; moving a row means checking this panel as well.
    AddPanel(group, "Panel", c_Centre, {0.0f, -210.0f}, {980.0f, 840.0f}, UiKit::c_Panel, 70.0f);
    AddTitleButton(group, ctrl, "StartButton", &TitleSceneCtrl::OnClick_StartButton, c_Centre, {0.0f, 40.0f},
                   {760.0f, 240.0f}, UiKit::c_Accent, GameTexts::c_Start, 120.0f, UiKit::c_White, lists);
    // Kept in a variable, unlike its neighbours, because the badge is attached to it below.
    Button& garage = AddTitleButton(group, ctrl, "GarageButton", &TitleSceneCtrl::OnClick_GarageButton,
                                    c_Centre, {-205.0f, -190.0f}, {390.0f, 160.0f}, UiKit::c_White,
                                    GameTexts::c_Garage, 60.0f, UiKit::c_Ink, lists);
    AddTitleButton(group, ctrl, "StageButton", &TitleSceneCtrl::OnClick_StageButton, c_Centre,
                   {205.0f, -190.0f}, {390.0f, 160.0f}, UiKit::c_White, GameTexts::c_Stages, 60.0f,
                   UiKit::c_Ink, lists);

    // A badge on the garage button while some locked car is affordable.
    UiImage& badge = AddPanel(garage.GetObject(), "PossibleBuyMark", {1.0f, 1.0f}, {-10.0f, -10.0f},
                              {70.0f, 70.0f}, Color4::FromHex(0xff3b5c), 35.0f);
    UiKit::AddLabel(badge.GetObject(), "Text", "!", 54.0f, UiKit::c_White, Text::EnAlignment::MiddleCenter,
                    false);
    settings.m_PossibleBuyMark = &badge.GetObject();

    Button& sound =
        AddSwitchButton(group, ctrl, "SoundButton", &TitleSceneCtrl::OnClick_SoundButton, {-205.0f, -365.0f},
                        GameTexts::c_Sound, SwitchStateCtrl::EnSwitch::Sound, lists);
    // The controller also gets the image of the button itself, apart from the ON and OFF words
    // that SwitchStateCtrl handles.
    settings.m_SoundButtonImage = sound.GetObject().GetComponent<UiImage>();
    Button& vibration = AddSwitchButton(group, ctrl, "VibrationButton",
                                        &TitleSceneCtrl::OnClick_VibrationButton, {205.0f, -365.0f},
                                        GameTexts::c_Vibration, SwitchStateCtrl::EnSwitch::Vibration, lists);
    settings.m_VibrationButtonImage = vibration.GetObject().GetComponent<UiImage>();

    // One privacy link shows, in the player's language. The bottom sixth of the screen stays free
    // for the banner.
    const Color4 linkColor{0.0f, 0.0f, 0.0f, 0.35f};
    // Two buttons share one place, each with a handler for its own page. The label repeats a
    // single language in both fields, so the text always belongs to the page its button opens.
    Button& english =
        AddTitleButton(screen, ctrl, "PrivacyPolicy_Eng", &TitleSceneCtrl::OnClick_PrivacyPolicy_Eng,
                       c_Centre, {-205.0f, -530.0f}, {390.0f, 100.0f}, linkColor,
                       {GameTexts::c_PrivacyPolicy.english, GameTexts::c_PrivacyPolicy.english}, 38.0f,
                       UiKit::c_White, lists);
    Button& japanese =
        AddTitleButton(screen, ctrl, "PrivacyPolicy_Jpn", &TitleSceneCtrl::OnClick_PrivacyPolicy_Jpn,
                       c_Centre, {-205.0f, -530.0f}, {390.0f, 100.0f}, linkColor,
                       {GameTexts::c_PrivacyPolicy.japanese, GameTexts::c_PrivacyPolicy.japanese}, 38.0f,
                       UiKit::c_White, lists);
    // Here the whole button joins a list, not just its label. LocalizeCtrl can then show one link
    // and hide the other; without these lines both would lie on top of each other.
    lists.english.emplace_back(&english.GetObject());
    lists.japanese.emplace_back(&japanese.GetObject());

    settings.m_OpenUrlFailedNotice = AddUrlNotice(screen, lists);
    // The ghost switch beside the privacy link, saying ON or OFF like the two above it.
    GhostSwitchCtrl& ghost = title.AddComponent<GhostSwitchCtrl>();
    // It stands level with the privacy link but belongs to the button group, so it goes when the
    // group is hidden, whereas the link is a child of the screen and does not.
    Button& ghostButton =
        AddSwitchButton(group, ghost, "GhostButton", &GhostSwitchCtrl::OnClick_GhostButton, {205.0f, -530.0f},
                        GameTexts::c_Ghost, SwitchStateCtrl::EnSwitch::Ghost, lists);
    ghost.GetSettings().m_GhostButtonImage = ghostButton.GetObject().GetComponent<UiImage>();

    settings.m_PrivacyPolicyUrlEng = GameTexts::c_PrivacyPolicyUrlEng;
    settings.m_PrivacyPolicyUrlJpn = GameTexts::c_PrivacyPolicyUrlJpn;

    // Added to the root and not to the screen, so the dialog does not depend on the title screen
    // object being active. Its texts do not use the lists.
    AddQuitDialog(title);

    LocalizeCtrl& localize = title.AddComponent<LocalizeCtrl>();
    // The lists are empty from here on, so anything to be localised through them has to be created
    // above.
    localize.GetSettings().m_EnglishObjectList = std::move(lists.english);
    localize.GetSettings().m_JapaneseObjectList = std::move(lists.japanese);
    // Hands out plain addresses; the objects stay with the scene, and the caller must not use them
    // once the title is destroyed.
    return {&title, &ctrl};
}

} // namespace fr
