#pragma once

#include "game/data/LevelEnums.h"

#include <array>
#include <cstdint>

namespace fr
{

// The player's progress and switches as the store keeps them. Only Progress changes the record, and
// each of its changes reaches the preferences store through SaveDataManager::Save().
struct SaveData
{
    enum class EnRequestReviewState : std::int32_t
    {
        None = 0,
        Later = 1,
        NoThanks = 2,
        Reviewed = 3,
    };

    static constexpr int c_VehicleMax = static_cast<int>(EnVehicle::Max);
    static constexpr int c_StageMax = 1000;
    static constexpr int c_LootBoxValuesMax = 50;

    // Highest stage reached, 1-based.
    int m_Level = 0;
    int m_Money = 0;
    // Index into the level database's vehicles.
    int m_VehicleNo = 0;
    bool m_isUseBgm = true;
    bool m_isUseSfx = true;
    bool m_isUseVibration = true;
    std::array<bool, c_VehicleMax> m_isUnlockVehicle{};
    // Element s - 1: the best vehicle rarity with which stage s was cleared with every coin; 0 = never.
    std::array<int, c_StageMax> m_PerfectRarity{};
    EnRequestReviewState m_RequestReviewState = EnRequestReviewState::None;
    // Day number of the first saved day, counted from 2019-06-28.
    int m_StartDay = 0;
    // How often each prize of the first and second loot-box pools has been won.
    std::array<int, c_LootBoxValuesMax> m_LootBoxValues{};
    std::array<int, c_LootBoxValuesMax> m_LootBoxValues2nd{};

    // False for an id outside the ownership table.
    bool IsUnlockVehicle(int id) const;
    // The rating of a 1-based stage; 0 outside 1 ... 1000.
    int GetPerfectClear(int stage) const;
    // Raises the stage's rating to rarity; a rating never goes down, and stages outside 1 ... 1000 are
    // ignored.
    void SetPerfectClear(int stage, int rarity);
};

} // namespace fr
