/*
 * Every frame OnUpdate reads one saved setting through IsOn and shows one of two scene objects
 * while hiding the other. The state is not kept here, so a change made elsewhere shows at the next
 * update.
 */
#include "game/menus/SwitchStateCtrl.h"

#include "game/data/GameParam.h"

namespace fr
{

bool SwitchStateCtrl::IsOn() const
{
    GameParam& game = GameParam::Instance(*this);
    const SaveData& save = game.GetProgress().GetSaveData();
    switch (m_Settings.m_Switch)
    {
    case EnSwitch::Sound:
        return save.m_isUseBgm || save.m_isUseSfx;
    case EnSwitch::Vibration:
        return save.m_isUseVibration;
    case EnSwitch::Ghost:
        return game.GetBestRuns().IsGhostOn();
    }
    return false;
}

void SwitchStateCtrl::OnUpdate()
{
    // IsOn needs the shared game state; until that exists, both objects stay as they are.
    if (!GameParam::HasInstance(GetEngine()))
    {
        return;
    }
    const bool isOn = IsOn();
    if (SceneObject* on = m_Settings.m_OnObject.Get())
    {
        on->SetActive(isOn);
    }
    if (SceneObject* off = m_Settings.m_OffObject.Get())
    {
        off->SetActive(!isOn);
    }
}

} // namespace fr
