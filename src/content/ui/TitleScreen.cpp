#include "content/ui/TitleScreen.h"

#include "content/text/GameTexts.h"
#include "content/ui/UiKit.h"
#include "content/ui/garage/GarageScreen.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "game/menus/GhostSwitchCtrl.h"
#include "game/menus/LocalizeCtrl.h"
#include "game/menus/TitleSceneCtrl.h"
#include "game/play/StageNameTxtCtrl.h"

namespace fr
{
namespace
{

constexpr Vec2 c_Centre{0.5f, 0.5f};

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

} // namespace

TitleScreen::Built TitleScreen::Create(SceneManager& scenes)
{
    SceneObject& title = scenes.CreateObject("Title");
    title.SetActive(false);
    UiFactory::AddCanvas(title, c_SortOrder, 0.0f);
    TitleSceneCtrl& ctrl = title.AddComponent<TitleSceneCtrl>();
    TitleSceneCtrl::Settings& settings = ctrl.GetSettings();
    UiKit::LocaliseLists lists;

    SceneObject& screen = title.CreateChild("TitleScreen");
    RectNode::Of(screen).SetFill();
    settings.m_TitleScreen = &screen;
    settings.m_CollectionMenuTemplate = &GarageScreen::Create(scenes);

    SceneObject& logo = UiKit::CreateRect(screen, "Logo", c_Centre, {0.0f, 680.0f}, {1040.0f, 420.0f});
    UiKit::AddLabel(logo, "Text", std::string(GameTexts::c_Logo), 170.0f, UiKit::c_AccentLight);
    SceneObject& tagline = UiKit::CreateRect(screen, "Tagline", c_Centre, {0.0f, 410.0f}, {1000.0f, 90.0f});
    UiKit::AddLocalisedLabel(tagline, GameTexts::c_Tagline, 54.0f, UiKit::c_White, lists);

    UiImage& stagePill =
        AddPanel(screen, "StagePill", c_Centre, {0.0f, 280.0f}, {460.0f, 120.0f}, UiKit::c_Panel, 60.0f);
    SceneObject& stageName = stagePill.GetObject().CreateChild("StageName");
    RectNode::Of(stageName).SetFill();
    Text& stageText = stageName.AddComponent<Text>();
    stageText.SetFontSize(70.0f);
    stageText.SetIsBold(true);
    stageText.SetColor(UiKit::c_White);
    stageText.SetAlignment(Text::EnAlignment::MiddleCenter);
    stageText.SetIsRaycastTarget(false);
    stagePill.GetObject().AddComponent<StageNameTxtCtrl>();
    settings.m_StageName = &stagePill.GetObject();

    SceneObject& group = screen.CreateChild("ButtonGroup");
    RectNode::Of(group).SetFill();
    settings.m_ButtonGroup = &group;
    AddPanel(group, "Panel", c_Centre, {0.0f, -210.0f}, {980.0f, 840.0f}, UiKit::c_Panel, 70.0f);
    AddTitleButton(group, ctrl, "StartButton", &TitleSceneCtrl::OnClick_StartButton, c_Centre, {0.0f, 40.0f},
                   {760.0f, 240.0f}, UiKit::c_Accent, GameTexts::c_Start, 120.0f, UiKit::c_White, lists);
    Button& garage = AddTitleButton(group, ctrl, "GarageButton", &TitleSceneCtrl::OnClick_GarageButton,
                                    c_Centre, {-205.0f, -200.0f}, {390.0f, 170.0f}, UiKit::c_White,
                                    GameTexts::c_Garage, 60.0f, UiKit::c_Ink, lists);
    AddTitleButton(group, ctrl, "StageButton", &TitleSceneCtrl::OnClick_StageButton, c_Centre,
                   {205.0f, -200.0f}, {390.0f, 170.0f}, UiKit::c_White, GameTexts::c_Stages, 60.0f,
                   UiKit::c_Ink, lists);

    // A badge on the garage button while some locked car is affordable.
    UiImage& badge = AddPanel(garage.GetObject(), "PossibleBuyMark", {1.0f, 1.0f}, {-10.0f, -10.0f},
                              {70.0f, 70.0f}, Color4::FromHex(0xff3b5c), 35.0f);
    UiKit::AddLabel(badge.GetObject(), "Text", "!", 54.0f, UiKit::c_White, Text::EnAlignment::MiddleCenter,
                    false);
    settings.m_PossibleBuyMark = &badge.GetObject();

    Button& sound = AddTitleButton(group, ctrl, "SoundButton", &TitleSceneCtrl::OnClick_SoundButton, c_Centre,
                                   {-205.0f, -390.0f}, {390.0f, 140.0f}, UiKit::c_White, GameTexts::c_Sound,
                                   52.0f, UiKit::c_Ink, lists);
    settings.m_SoundButtonImage = sound.GetObject().GetComponent<UiImage>();
    Button& vibration = AddTitleButton(
        group, ctrl, "VibrationButton", &TitleSceneCtrl::OnClick_VibrationButton, c_Centre, {205.0f, -390.0f},
        {390.0f, 140.0f}, UiKit::c_White, GameTexts::c_Vibration, 52.0f, UiKit::c_Ink, lists);
    settings.m_VibrationButtonImage = vibration.GetObject().GetComponent<UiImage>();
    // The ghost switch sits beside the stage it races on.
    GhostSwitchCtrl& ghost = title.AddComponent<GhostSwitchCtrl>();
    Button& ghostButton =
        UiKit::AddButton(screen, "GhostButton", c_Centre, {385.0f, 280.0f}, {210.0f, 110.0f}, UiKit::c_White);
    ghostButton.GetOnClick().Add(ghost, &GhostSwitchCtrl::OnClick_GhostButton);
    UiKit::AddLocalisedLabel(ghostButton.GetObject(), GameTexts::c_Ghost, 50.0f, UiKit::c_Ink, lists, false);
    ghost.GetSettings().m_GhostButtonImage = ghostButton.GetObject().GetComponent<UiImage>();

    // One privacy link shows, in the player's language. The bottom sixth of the screen stays free
    // for the banner.
    const Color4 linkColor{0.0f, 0.0f, 0.0f, 0.35f};
    Button& english =
        AddTitleButton(screen, ctrl, "PrivacyPolicy_Eng", &TitleSceneCtrl::OnClick_PrivacyPolicy_Eng,
                       c_Centre, {0.0f, -530.0f}, {560.0f, 100.0f}, linkColor,
                       {GameTexts::c_PrivacyPolicy.english, GameTexts::c_PrivacyPolicy.english}, 44.0f,
                       UiKit::c_White, lists);
    Button& japanese =
        AddTitleButton(screen, ctrl, "PrivacyPolicy_Jpn", &TitleSceneCtrl::OnClick_PrivacyPolicy_Jpn,
                       c_Centre, {0.0f, -530.0f}, {560.0f, 100.0f}, linkColor,
                       {GameTexts::c_PrivacyPolicy.japanese, GameTexts::c_PrivacyPolicy.japanese}, 44.0f,
                       UiKit::c_White, lists);
    lists.english.emplace_back(&english.GetObject());
    lists.japanese.emplace_back(&japanese.GetObject());

    settings.m_PrivacyPolicyUrlEng = GameTexts::c_PrivacyPolicyUrlEng;
    settings.m_PrivacyPolicyUrlJpn = GameTexts::c_PrivacyPolicyUrlJpn;

    LocalizeCtrl& localize = title.AddComponent<LocalizeCtrl>();
    localize.GetSettings().m_EnglishObjectList = std::move(lists.english);
    localize.GetSettings().m_JapaneseObjectList = std::move(lists.japanese);
    return {&title, &ctrl};
}

} // namespace fr
