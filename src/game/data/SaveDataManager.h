#pragma once

#include "game/data/SaveData.h"
#include "platform/Analytics.h"
#include "platform/PreferencesStore.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

namespace fr
{

// Owns the live SaveData record: fills it from the preferences store when constructed and writes all of
// it back on Save(). The store must outlive the manager.
class SaveDataManager
{
public:
    // The simple keys; each key's text is the member's name.
    enum class EnKey : std::int32_t
    {
        Level = 0,
        Money = 1,
        VehicleNo = 2,
        UseBgm = 3,
        UseSfx = 4,
        UseVibration = 5,
        UnlockVehicle = 6,
        PerfectRarity = 7,
    };

    // Loads every stored value (absent keys take their defaults) and reports "Loaded SaveData" with the
    // start day. today is the local date the start day defaults to.
    SaveDataManager(PreferencesStore& store, Analytics& analytics,
                    std::chrono::year_month_day today = LocalToday());

    SaveData& GetSaveData() { return m_SaveData; }
    const SaveData& GetSaveData() const { return m_SaveData; }

    // Writes every field under its key, then flushes the store. False when the flush failed (the store
    // has logged why); the record in memory is kept either way.
    bool Save();

    static std::string_view KeyText(EnKey key);
    // "PerfectRarity007" for index 7: the key of stage index + 1's rating.
    static std::string CreatePerfectFlagKey(int index);
    // "UnlockVehicle23" for id 23.
    static std::string CreateUnlockVehicleKey(int id);
    // "m_LootBoxValues049" / "m_LootBoxValues2nd049" for index 49.
    static std::string CreateLootBoxValuesKey(int index);
    static std::string CreateLootBoxValues2ndKey(int index);

    // Whole days from 2019-06-28 to date; negative before it.
    static int DayNumber(std::chrono::year_month_day date);
    // Today's date in the local time zone.
    static std::chrono::year_month_day LocalToday();

private:
    void Load(Analytics& analytics, std::chrono::year_month_day today);

    PreferencesStore& m_Store;
    SaveData m_SaveData;
};

} // namespace fr
