/*
 * Builds the pause canvas in one pass and wires it to a PauseMenuCtrl on the canvas itself. The
 * controller's settings are filled as the parts come into being: first the scene controller and
 * the player, then the pause button, then the menu. Clicks on the four buttons go to handlers of
 * that controller, and the menu is left closed at the end.
 */
#include "content/ui/PauseScreen.h"

#include "content/ui/UiKit.h"
#include "content/ui/result/ResultUi.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiImage.h"
#include "game/play/GameSceneCtrl.h"
#include "game/play/PauseMenuCtrl.h"

namespace fr
{

void PauseScreen::Create(SceneManager& scenes, GameSceneCtrl& sceneCtrl, SceneObject& player)
{
    using namespace ResultUi;
    SceneObject& canvas = scenes.CreateObject("CanvasPause");
    UiKit::AddScreenCanvas(canvas, c_SortOrder);
    PauseMenuCtrl& ctrl = canvas.AddComponent<PauseMenuCtrl>();
    PauseMenuCtrl::Settings& settings = ctrl.GetSettings();
    settings.m_GameSceneCtrl = sceneCtrl;
    settings.m_Player = &player;

    // Between the coin and the time panels; Back pauses too.
    Button& pause = UiKit::AddButton(canvas, "PauseButton", c_Top, {0.0f, -70.0f}, {130.0f, 130.0f},
                                     UiKit::c_Panel, 65.0f);
    // With the pivot on the top edge, the -70 is the gap between the screen's top and the button,
    // not the depth of its centre.
    RectNode::Of(pause.GetObject()).SetPivot({0.5f, 1.0f});
    pause.GetOnClick().Add(ctrl, &PauseMenuCtrl::OnClick_PauseButton);
    pause.SetIsBackButton(true);
    for (const float x : {-20.0f, 20.0f})
    {
        AddPanel(pause.GetObject(), "Bar", c_Centre, {x, 0.0f}, {22.0f, 60.0f}, UiKit::c_White, 6.0f);
    }
    settings.m_PauseButton = &pause.GetObject();

    SceneObject& menu = canvas.CreateChild("PauseMenu");
    RectNode::Of(menu).SetFill();
    settings.m_PauseMenu = &menu;
    // The shade keeps taps off the course and the display under it.
    AddShade(menu, "Shade", c_Dim);
    SceneObject& card =
        AddPanel(menu, "Card", c_Centre, {0.0f, 0.0f}, {860.0f, 1020.0f}, c_Card, 70.0f).GetObject();
    AddText(card, "Title", c_Top, {0.0f, -120.0f}, {780.0f, 130.0f}, GameTexts::c_Paused, 100.0f,
            UiKit::c_Ink, false);
    Button& resume = AddButton(card, "ResumeButton", c_Top, {0.0f, -360.0f}, {700.0f, 200.0f}, UiKit::c_Go,
                               GameTexts::c_Resume, 90.0f, UiKit::c_White);
    resume.GetOnClick().Add(ctrl, &PauseMenuCtrl::OnClick_ResumeButton);
    // Back is given to this button as well as to the pause button, so the same key that opens the
    // menu can close it.
    resume.SetIsBackButton(true);
    AddButton(card, "RetryButton", c_Top, {0.0f, -600.0f}, {700.0f, 160.0f}, UiKit::c_Accent,
              GameTexts::c_Retry, 70.0f, UiKit::c_White)
        .GetOnClick()
        .Add(ctrl, &PauseMenuCtrl::OnClick_RetryButton);
    AddButton(card, "TitleButton", c_Top, {0.0f, -810.0f}, {700.0f, 160.0f}, c_Grey, GameTexts::c_Title,
              70.0f, UiKit::c_Ink)
        .GetOnClick()
        .Add(ctrl, &PauseMenuCtrl::OnClick_TitleButton);
    // The controller sits on the canvas, outside the menu, so it is not switched off along with
    // it.
    menu.SetActive(false);
}

} // namespace fr
