/*
 * Moves the player's record between the preferences store and memory. Construction runs Load,
 * which reads each field, swaps unusable values for usable ones and reports the start day. After
 * that the game works on the record in memory, and nothing reaches the store until Save writes the
 * whole of it. Both directions build their keys with the same helpers, so a field added to one
 * needs its counterpart in the other.
 */
#include "game/data/SaveDataManager.h"

#include "engine/core/Log.h"
#include "engine/core/StringFormat.h"

#include <algorithm>
#include <climits>
#include <ctime>

namespace fr
{
namespace
{

// These texts are part of the stored data: a changed one would no longer find values saved under
// the old text, and the field would load its default.
constexpr std::string_view c_RequestReviewStateKey = "m_RequestReviewState";
constexpr std::string_view c_StartDayKey = "m_StartDay";
constexpr std::string_view c_LootBoxValuesKey = "m_LootBoxValues";
constexpr std::string_view c_LootBoxValues2ndKey = "m_LootBoxValues2nd";
constexpr std::chrono::year_month_day c_FirstDay{std::chrono::year(2019), std::chrono::June,
                                                 std::chrono::day(28)};

// The store takes flags as integers; Load reads 0 as off and anything else as on.
int ToStored(bool value)
{
    return value ? 1 : 0;
}

// A stored value the game cannot use (an edited or damaged store) is brought into its range here, so
// that it is neither played nor saved back as it was.
int InRange(std::string_view key, int value, int lowest, int highest, int fallback)
{
    // Both bounds are themselves allowed.
    if (value >= lowest && value <= highest)
    {
        return value;
    }
    Log::Warning(Format("The saved \"{0}\" {1} is outside {2} to {3}; the game uses {4}", key, value, lowest,
                        highest, fallback));
    return fallback;
}

// Without a fallback of its own, a bad value moves to the nearest bound: for a range of 1 to 1001,
// 1500 becomes 1001 and -3 becomes 1.
int InRange(std::string_view key, int value, int lowest, int highest)
{
    return InRange(key, value, lowest, highest, std::clamp(value, lowest, highest));
}

} // namespace

SaveDataManager::SaveDataManager(PreferencesStore& store, Analytics& analytics,
                                 std::chrono::year_month_day today)
    : m_Store(store)
{
    Load(analytics, today);
}

void SaveDataManager::Load(Analytics& analytics, std::chrono::year_month_day today)
{
    constexpr int c_RarityMax = 3;
    // Built in a local record and assigned to the member in one step at the end.
    SaveData data;
    // One past the last stage is where clearing it for the first time leaves the player.
    data.m_Level =
        InRange(KeyText(EnKey::Level), m_Store.GetInt(KeyText(EnKey::Level), 1), 1, SaveData::c_StageMax + 1);
    data.m_Money = InRange(KeyText(EnKey::Money), m_Store.GetInt(KeyText(EnKey::Money), 0), 0, INT_MAX);
    // Not checked yet, because the ownership table it is checked against is filled further down.
    data.m_VehicleNo = m_Store.GetInt(KeyText(EnKey::VehicleNo), 0);
    // The three switches default to 1, so a new player starts with all of them on.
    data.m_isUseBgm = m_Store.GetInt(KeyText(EnKey::UseBgm), 1) != 0;
    data.m_isUseSfx = m_Store.GetInt(KeyText(EnKey::UseSfx), 1) != 0;
    data.m_isUseVibration = m_Store.GetInt(KeyText(EnKey::UseVibration), 1) != 0;

    // The first vehicle is everyone's from the start, whatever its key says.
    data.m_isUnlockVehicle[0] = true;
    for (int i = 1; i < SaveData::c_VehicleMax; ++i)
    {
        data.m_isUnlockVehicle[static_cast<std::size_t>(i)] =
            m_Store.GetInt(CreateUnlockVehicleKey(i), 0) != 0;
    }
    // Only an owned vehicle can be driven; anything else falls back to the one everyone owns.
    if (!data.IsUnlockVehicle(data.m_VehicleNo))
    {
        Log::Warning(Format("The saved \"{0}\" {1} is not a vehicle the player owns; the game uses 0",
                            KeyText(EnKey::VehicleNo), data.m_VehicleNo));
        data.m_VehicleNo = 0;
    }
    for (int i = 0; i < SaveData::c_StageMax; ++i)
    {
        // The key carries the 0-based index, so stage 1 is stored under "PerfectRarity000" and
        // stage 1000 under "PerfectRarity999".
        const std::string key = CreatePerfectFlagKey(i);
        data.m_PerfectRarity[static_cast<std::size_t>(i)] =
            InRange(key, m_Store.GetInt(key, 0), 0, c_RarityMax);
    }
    // Checked before the cast so that the enum holds only its named values. The explicit fallback
    // turns a stored 7 into None, where clamping would have made it Reviewed.
    data.m_RequestReviewState = static_cast<SaveData::EnRequestReviewState>(
        InRange(c_RequestReviewStateKey, m_Store.GetInt(c_RequestReviewStateKey, 0), 0,
                static_cast<int>(SaveData::EnRequestReviewState::Reviewed), 0));

    // Not written back here: until the first save every start counts as the first day.
    data.m_StartDay = m_Store.GetInt(c_StartDayKey, DayNumber(today));

    // A negative count becomes 0, and a missing key reads as 0 too.
    for (int i = 0; i < SaveData::c_LootBoxValuesMax; ++i)
    {
        const std::string key = CreateLootBoxValuesKey(i);
        data.m_LootBoxValues[static_cast<std::size_t>(i)] = InRange(key, m_Store.GetInt(key, 0), 0, INT_MAX);
    }
    for (int i = 0; i < SaveData::c_LootBoxValuesMax; ++i)
    {
        const std::string key = CreateLootBoxValues2ndKey(i);
        data.m_LootBoxValues2nd[static_cast<std::size_t>(i)] =
            InRange(key, m_Store.GetInt(key, 0), 0, INT_MAX);
    }

    m_SaveData = data;
    analytics.CustomEvent("Loaded SaveData",
                          {{"Start day", static_cast<std::int64_t>(m_SaveData.m_StartDay)}});
}

// Each key is set whether or not its field changed, and the store is flushed once at the end. The
// result covers that flush alone.
bool SaveDataManager::Save()
{
    const SaveData& data = m_SaveData;
    m_Store.SetInt(KeyText(EnKey::Level), data.m_Level);
    m_Store.SetInt(KeyText(EnKey::Money), data.m_Money);
    m_Store.SetInt(KeyText(EnKey::VehicleNo), data.m_VehicleNo);
    m_Store.SetInt(KeyText(EnKey::UseBgm), ToStored(data.m_isUseBgm));
    m_Store.SetInt(KeyText(EnKey::UseSfx), ToStored(data.m_isUseSfx));
    m_Store.SetInt(KeyText(EnKey::UseVibration), ToStored(data.m_isUseVibration));

    for (std::size_t i = 0; i < data.m_isUnlockVehicle.size(); ++i)
    {
        m_Store.SetInt(CreateUnlockVehicleKey(static_cast<int>(i)), ToStored(data.m_isUnlockVehicle[i]));
    }
    // The array index goes into the key unchanged, matching the loop in Load; shifting one side
    // would move each rating to a neighbouring stage.
    for (std::size_t i = 0; i < data.m_PerfectRarity.size(); ++i)
    {
        m_Store.SetInt(CreatePerfectFlagKey(static_cast<int>(i)), data.m_PerfectRarity[i]);
    }
    m_Store.SetInt(c_RequestReviewStateKey, static_cast<int>(data.m_RequestReviewState));
    m_Store.SetInt(c_StartDayKey, data.m_StartDay);
    for (std::size_t i = 0; i < data.m_LootBoxValues.size(); ++i)
    {
        m_Store.SetInt(CreateLootBoxValuesKey(static_cast<int>(i)), data.m_LootBoxValues[i]);
    }
    for (std::size_t i = 0; i < data.m_LootBoxValues2nd.size(); ++i)
    {
        m_Store.SetInt(CreateLootBoxValues2ndKey(static_cast<int>(i)), data.m_LootBoxValues2nd[i]);
    }
    return m_Store.Save();
}

std::string_view SaveDataManager::KeyText(EnKey key)
{
    switch (key)
    {
    case EnKey::Level:
        return "Level";
    case EnKey::Money:
        return "Money";
    case EnKey::VehicleNo:
        return "VehicleNo";
    case EnKey::UseBgm:
        return "UseBgm";
    case EnKey::UseSfx:
        return "UseSfx";
    case EnKey::UseVibration:
        return "UseVibration";
    case EnKey::UnlockVehicle:
        return "UnlockVehicle";
    case EnKey::PerfectRarity:
        return "PerfectRarity";
    }
    // Reached only by a value outside the enum's members, which gets an empty key.
    return {};
}

// The index is padded to three digits, which is just enough for the highest one, 999.
std::string SaveDataManager::CreatePerfectFlagKey(int index)
{
    return Format("{0}{1:000}", KeyText(EnKey::PerfectRarity), index);
}

// Two digits here, not three as in the other numbered keys.
std::string SaveDataManager::CreateUnlockVehicleKey(int id)
{
    return Format("{0}{1:00}", KeyText(EnKey::UnlockVehicle), id);
}

std::string SaveDataManager::CreateLootBoxValuesKey(int index)
{
    return Format("{0}{1:000}", c_LootBoxValuesKey, index);
}

// The "2nd" before the digits keeps this pool's keys apart from the first pool's, although both
// begin with the same text.
std::string SaveDataManager::CreateLootBoxValues2ndKey(int index)
{
    return Format("{0}{1:000}", c_LootBoxValues2ndKey, index);
}

// Going through sys_days leaves month lengths and leap years to the calendar: 2019-06-28 gives 0,
// 2019-07-01 gives 3 and 2019-06-27 gives -1.
int SaveDataManager::DayNumber(std::chrono::year_month_day date)
{
    return static_cast<int>((std::chrono::sys_days(date) - std::chrono::sys_days(c_FirstDay)).count());
}

std::chrono::year_month_day SaveDataManager::LocalToday()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // Fills the caller's own struct, unlike localtime, whose shared buffer another call may
    // overwrite.
    localtime_r(&now, &local);
    // tm_year counts from 1900 and tm_mon from 0, so 119 and 5 stand for June 2019.
    return std::chrono::year_month_day{std::chrono::year(local.tm_year + 1900),
                                       std::chrono::month(static_cast<unsigned>(local.tm_mon + 1)),
                                       std::chrono::day(static_cast<unsigned>(local.tm_mday))};
}

} // namespace fr
