/*
 * Bounds-checked access to the vehicle and rating tables. A vehicle id is its own index, while
 * stage s sits at element s - 1, so stage 1000 uses element 999.
 */
#include "game/data/SaveData.h"

namespace fr
{

bool SaveData::IsUnlockVehicle(int id) const
{
    if (id < 0 || id >= c_VehicleMax)
    {
        return false;
    }
    return m_isUnlockVehicle[static_cast<std::size_t>(id)];
}

int SaveData::GetPerfectClear(int stage) const
{
    if (stage < 1 || stage > c_StageMax)
    {
        return 0;
    }
    return m_PerfectRarity[static_cast<std::size_t>(stage - 1)];
}

void SaveData::SetPerfectClear(int stage, int rarity)
{
    if (stage < 1 || stage > c_StageMax)
    {
        return;
    }
    int& stored = m_PerfectRarity[static_cast<std::size_t>(stage - 1)];
    if (rarity > stored)
    {
        stored = rarity;
    }
}

} // namespace fr
