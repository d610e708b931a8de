/*
 * Flips the ghost setting held in the game's best runs and recolours the button from the stored
 * value, once on start and again after each click.
 */
#include "game/menus/GhostSwitchCtrl.h"

#include "engine/ui/UiImage.h"
#include "game/data/GameParam.h"
#include "game/menus/TitleSceneCtrl.h"

namespace fr
{

void GhostSwitchCtrl::OnClick_GhostButton()
{
    BestRuns& bestRuns = GameParam::Instance(*this).GetBestRuns();
    bestRuns.SetIsGhostOn(!bestRuns.IsGhostOn());
    UpdateTint();
}

void GhostSwitchCtrl::OnStart()
{
    UpdateTint();
}

void GhostSwitchCtrl::UpdateTint()
{
    // A missing image skips only the tint; the setting has already been flipped.
    if (UiImage* image = m_Settings.m_GhostButtonImage.Get())
    {
        image->SetColor(GameParam::Instance(*this).GetBestRuns().IsGhostOn()
                            ? TitleSceneCtrl::c_SwitchOnColor
                            : TitleSceneCtrl::c_SwitchOffColor);
    }
}

} // namespace fr
