#include "game/menus/SwitchStateCtrl.h"

#include "game/data/GameParam.h"

namespace fr
{

bool SwitchStateCtrl::IsOn() const
{
    const SaveData& save = GameParam::Instance(*this).GetSaveData();
    return m_Settings.m_Switch == EnSwitch::Sound ? save.m_isUseBgm || save.m_isUseSfx
                                                  : save.m_isUseVibration;
}

void SwitchStateCtrl::OnUpdate()
{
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
