/*
 * Sets the vehicle's unlocked flag in the save data, which changes nothing for one already owned,
 * and saves even when the index is out of range.
 */
#include "game/menus/LootBoxItemCtrlVehicle.h"

#include "game/data/GameParam.h"

namespace fr
{

void LootBoxItemCtrlVehicle::GainReward()
{
    GameParam& game = GameParam::Instance(*this);
    SaveData& save = game.GetSaveData();
    if (m_GetVehicleIndex >= 0 && m_GetVehicleIndex < SaveData::c_VehicleMax)
    {
        save.m_isUnlockVehicle[static_cast<std::size_t>(m_GetVehicleIndex)] = true;
    }
    game.GetSaveDataManager().Save();
}

} // namespace fr
