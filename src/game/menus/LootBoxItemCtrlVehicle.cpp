#include "game/menus/LootBoxItemCtrlVehicle.h"

#include "game/data/GameParam.h"

namespace fr
{

void LootBoxItemCtrlVehicle::GainReward()
{
    GameParam::Instance(*this).GetProgress().UnlockVehicle(m_GetVehicleIndex);
}

} // namespace fr
