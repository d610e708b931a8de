/*
 * Builds the in-play canvas and the templates of the combo words, then gives the caller pointers
 * to the parts that other code has to reach. Two things are collected on the way: the controller's
 * settings, and the lists of English and Japanese label objects. Both are handed to their
 * components at the end of Create, when they are complete. The vehicle is not needed to build the
 * display; ConnectPlayer adds it afterwards, and until then the GO button has no handler from
 * here.
 */
#include "content/ui/PlayScreen.h"

#include "content/text/GameTexts.h"
#include "content/ui/ComboPop.h"
#include "content/ui/UiKit.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "game/ads/AdsScreenAdjust.h"
#include "game/menus/LocalizeCtrl.h"
#include "game/play/CanvasPlayableCtrl.h"
#include "game/play/StageNameTxtCtrl.h"
#include "game/vehicle/PlayerCtrl.h"

namespace fr
{
namespace
{

constexpr Vec2 c_TopLeft{0.0f, 1.0f};
constexpr Vec2 c_TopRight{1.0f, 1.0f};
constexpr Vec2 c_Top{0.5f, 1.0f};
constexpr Vec2 c_Centre{0.5f, 0.5f};
constexpr Vec2 c_Bottom{0.5f, 0.0f};

// A rounded panel in the display's common colour. The pivot is a parameter because the coin and
// time panels hang from screen corners: a pivot equal to the anchor makes the position a plain
// margin from that corner.
UiImage& AddPanel(SceneObject& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivot)
{
    SceneObject& object = UiKit::CreateRect(parent, name, anchor, position, size, pivot);
    UiImage& image = object.AddComponent<UiImage>();
    image.SetColor(UiKit::c_Panel);
    // Half the height rounds the ends fully: a panel 130 high gets a radius of 65.
    image.SetCornerRadius(size.y * 0.5f);
    // Panels are decoration, so they let the pointer through to whatever lies under them.
    image.SetIsRaycastTarget(false);
    return image;
}

// A label of its own object, so that a controller can find its Text with GetComponent.
Text& AddPlainText(SceneObject& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size,
                   float fontSize, Text::EnAlignment alignment, const Color4& color = UiKit::c_White)
{
    SceneObject& object = UiKit::CreateRect(parent, name, anchor, position, size);
    Text& text = object.AddComponent<Text>();
    text.SetFontSize(fontSize);
    text.SetIsBold(true);
    text.SetColor(color);
    text.SetAlignment(alignment);
    text.SetIsRaycastTarget(false);
    return text;
}

// The celebration for one combo milestone: a big word low on the screen, below the car, over the
// road already driven; higher up it would hide the road ahead at the horizon, which is where the
// player looks, even more so while it bursts in at its larger size.
const SceneObject& MakeComboTemplate(SceneObject& holder, const char* name, const LocalisedText& word,
                                     const Color4& color, UiKit::LocaliseLists& lists)
{
    // Anchored to the bottom edge, so the word keeps its height above that edge whatever the
    // screen's proportions.
    SceneObject& effect = UiKit::CreateRect(holder, name, c_Bottom, {0.0f, 250.0f}, {1000.0f, 200.0f});
    UiKit::AddLocalisedLabel(effect, word, 150.0f, color, lists);
    effect.AddComponent<ComboPop>();
    return effect;
}

} // namespace

PlayScreen::Built PlayScreen::Create(SceneManager& scenes)
{
    Built built;
    SceneObject& canvas = scenes.CreateObject("CanvasPlayable");
    UiKit::AddScreenCanvas(canvas, c_SortOrder);
    built.canvas = &canvas;
    // Each localised label below adds itself to these lists, so they have to outlive the building
    // of all labels and be moved out only after the last one.
    UiKit::LocaliseLists lists;
    CanvasPlayableCtrl::Settings settings;

    SceneObject& inGame = canvas.CreateChild("InGame");
    RectNode::Of(inGame).SetFill();
    // The coin count and the time move below the mediator's banner when it shows at the top.
    inGame.AddComponent<AdsScreenAdjust>();
    settings.m_InGameObjects = &inGame;
    UiImage& coinPanel =
        AddPanel(inGame, "CoinPanel", c_TopLeft, {40.0f, -70.0f}, {430.0f, 130.0f}, {0.0f, 1.0f});
    SceneObject& coin =
        UiKit::CreateRect(coinPanel.GetObject(), "CoinIcon", {0.0f, 0.5f}, {70.0f, 0.0f}, {86.0f, 86.0f});
    UiImage& coinImage = coin.AddComponent<UiImage>();
    coinImage.SetColor(UiKit::c_AccentLight);
    coinImage.SetCornerRadius(43.0f);
    coinImage.SetIsRaycastTarget(false);
    // The icon covers 27 to 113 from the panel's left edge (centre 70, width 86). This box covers
    // 120 to 420, so a left-aligned count starts clear of the coin and ends inside the panel's
    // 430.
    settings.m_ScoreText = &AddPlainText(coinPanel.GetObject(), "ScoreText", {0.0f, 0.5f}, {270.0f, 0.0f},
                                         {300.0f, 110.0f}, 66.0f, Text::EnAlignment::MiddleLeft);

    UiImage& timePanel =
        AddPanel(inGame, "TimePanel", c_TopRight, {-40.0f, -70.0f}, {430.0f, 130.0f}, {1.0f, 1.0f});
    SceneObject& timeRow = timePanel.GetObject();
    // Minutes are right-aligned in a box ending at 190 and seconds left-aligned in one starting at
    // 194, so the two meet at a fixed point and do not shift as digits change width. The smaller
    // third text starts at 303.
    settings.m_MinText = &AddPlainText(timeRow, "MinText", {0.0f, 0.5f}, {120.0f, 0.0f}, {140.0f, 110.0f},
                                       66.0f, Text::EnAlignment::MiddleRight);
    settings.m_SecText = &AddPlainText(timeRow, "SecText", {0.0f, 0.5f}, {254.0f, 0.0f}, {120.0f, 110.0f},
                                       66.0f, Text::EnAlignment::MiddleLeft);
    settings.m_MilliSecText =
        &AddPlainText(timeRow, "MilliSecText", {0.0f, 0.5f}, {348.0f, -4.0f}, {90.0f, 110.0f}, 50.0f,
                      Text::EnAlignment::MiddleLeft, UiKit::c_AccentLight);

    SceneObject& inPlay = canvas.CreateChild("InPlay");
    RectNode::Of(inPlay).SetFill();
    settings.m_InPlayObjects = &inPlay;

    // The combo templates wait, inactive, in a holder of the template store.
    SceneObject& templates = scenes.Templates().CreateObject("Combo Effects");
    RectNode::Of(templates);
    // These scores line up by position with the effects below: 5 with Nice, 10 with Great, 20 with
    // Amazing. A new milestone needs an entry in both lists, at the same place.
    settings.m_ComboEfxEmitScores = {5, 10, 20};
    settings.m_ComboEffects = {
        &MakeComboTemplate(templates, "ComboNice", GameTexts::c_ComboNice, UiKit::c_White, lists),
        &MakeComboTemplate(templates, "ComboGreat", GameTexts::c_ComboGreat, UiKit::c_AccentLight, lists),
        &MakeComboTemplate(templates, "ComboAmazing", GameTexts::c_ComboAmazing, UiKit::c_Accent, lists),
    };

    // This pill, the prompt, the guide and the GO button hang from the canvas rather than from
    // InGame or InPlay, so switching those groups leaves them alone. They are returned in Built
    // instead.
    UiImage& stagePill =
        AddPanel(canvas, "StageName", c_Top, {0.0f, -250.0f}, {420.0f, 100.0f}, {0.5f, 0.5f});
    SceneObject& stageName = stagePill.GetObject();
    AddPlainText(stageName, "Text", c_Centre, {0.0f, 0.0f}, {420.0f, 100.0f}, 60.0f,
                 Text::EnAlignment::MiddleCenter);
    stageName.AddComponent<StageNameTxtCtrl>();
    built.stageName = &stageName;

    UiImage& tapToStart =
        AddPanel(canvas, "TapToStart", c_Centre, {0.0f, 200.0f}, {960.0f, 140.0f}, {0.5f, 0.5f});
    UiKit::AddLocalisedLabel(tapToStart.GetObject(), GameTexts::c_TapToStart, 70.0f, UiKit::c_White, lists);
    built.tapToStart = &tapToStart.GetObject();

    UiImage& guide =
        AddPanel(canvas, "HandleBarGuide", c_Bottom, {0.0f, 330.0f}, {860.0f, 120.0f}, {0.5f, 0.5f});
    // The arrows are anchored to opposite ends of the guide with offsets of 80 and -80, so they
    // stay mirrored if its width changes.
    SceneObject& left =
        UiKit::CreateRect(guide.GetObject(), "ArrowLeft", {0.0f, 0.5f}, {80.0f, 0.0f}, {100.0f, 100.0f});
    UiKit::AddLabel(left, "Text", "\u2190", 70.0f, UiKit::c_AccentLight);
    SceneObject& right =
        UiKit::CreateRect(guide.GetObject(), "ArrowRight", {1.0f, 0.5f}, {-80.0f, 0.0f}, {100.0f, 100.0f});
    UiKit::AddLabel(right, "Text", "\u2192", 70.0f, UiKit::c_AccentLight);
    UiKit::AddLocalisedLabel(guide.GetObject(), GameTexts::c_DragToSteer, 54.0f, UiKit::c_White, lists);
    built.handleBarGuide = &guide.GetObject();

    // A radius of 190 on a 380 square makes the button a circle.
    Button& start = UiKit::AddButton(canvas, "GameStartButton", c_Centre, {0.0f, -170.0f}, {380.0f, 380.0f},
                                     UiKit::c_Go, 190.0f);
    UiKit::AddLabel(start.GetObject(), "Text", std::string(GameTexts::c_Go), 140.0f, UiKit::c_White);
    built.startButton = &start.GetObject();

    LocalizeCtrl& localize = canvas.AddComponent<LocalizeCtrl>();
    // The lists are empty after these moves, so a localised label added further down would not
    // reach LocalizeCtrl.
    localize.GetSettings().m_EnglishObjectList = std::move(lists.english);
    localize.GetSettings().m_JapaneseObjectList = std::move(lists.japanese);
    // The settings go in with the component, so every field filled above is there from its
    // construction; m_PlayerCtrl is the one that ConnectPlayer sets.
    built.ctrl = &canvas.AddComponent<CanvasPlayableCtrl>(settings);
    return built;
}

// Takes the Built that Create returned, whose ctrl and startButton must be set, since both are
// used without a check. Only the player's address is kept. Call it once per display: every call
// makes another Add on the button's click event.
void PlayScreen::ConnectPlayer(const Built& built, PlayerCtrl& player)
{
    built.ctrl->GetSettings().m_PlayerCtrl = &player;
    built.startButton->GetComponent<Button>()->GetOnClick().Add(player, &PlayerCtrl::OnClick_GameStartButton);
}

} // namespace fr
