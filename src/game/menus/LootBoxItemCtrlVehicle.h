#pragma once

#include "game/menus/LootBoxItemCtrlBase.h"

namespace fr
{

// A prize of a vehicle: it becomes owned, not selected.
class LootBoxItemCtrlVehicle : public LootBoxItemCtrlBase
{
public:
    LootBoxItemCtrlVehicle() = default;
    explicit LootBoxItemCtrlVehicle(int getVehicleIndex) : m_GetVehicleIndex(getVehicleIndex) {}

    int GetVehicleIndex() const { return m_GetVehicleIndex; }

    // Unlocks the vehicle and saves; an index outside the ownership table grants nothing.
    void GainReward() override;

private:
    int m_GetVehicleIndex = 0;
};

} // namespace fr
