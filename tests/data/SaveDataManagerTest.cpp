/*
 * Checks how saved progress is read from a preferences store, brought into range and written back.
 * A SaveDataManager loads everything in its constructor, reports the start day to analytics and
 * writes nothing until Save is called, so a test can preset the in-memory store, build a manager
 * and look at its SaveData. The store's logs of read and written keys fix the order of keys as
 * well as the values. A second manager on the same store plays the part of the next start of the
 * game.
 */
#include "game/data/SaveDataManager.h"

#include "data/AnalyticsRecorder.h"
#include "data/MemoryPreferencesStore.h"
#include "engine/core/Log.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace fr
{
namespace
{

using namespace std::chrono;
using test::AnalyticsRecorder;
using test::MemoryPreferencesStore;

// Handed to the managers as today's date, so results do not depend on the day the tests run.
constexpr year_month_day c_Day{year(2024), March, day(1)};
// Days from 2019-06-28 to 2024-03-01: 2019-06-28 -> 2024-06-28 is 1827 days (2020 and 2024 are leap years,
// but 2024-02-29 comes before 06-28), minus the 119 days from 2024-03-01 to 2024-06-28.
constexpr int c_DayNumber = 1708;

// Joins a base text and an index padded with zeros: "PerfectRarity", 7 and 3 digits give
// "PerfectRarity007". It does not use the manager's own key functions, so a mistake in those
// cannot slip into the expected keys.
std::string Indexed(const char* base, int index, int digits)
{
    // The longest key built here, "m_LootBoxValues2nd049", takes 21 characters and a closing zero;
    // snprintf would cut off one that did not fit.
    char text[64];
    std::snprintf(text, sizeof text, "%s%0*d", base, digits, index);
    return text;
}

// Every key in the order a save writes it.
std::vector<std::string> SaveOrder()
{
    // Six single keys, 24 vehicles, 1000 ratings, two more single keys and twice 50 loot box
    // values make 1132 keys.
    std::vector<std::string> keys = {"Level", "Money", "VehicleNo", "UseBgm", "UseSfx", "UseVibration"};
    for (int i = 0; i < 24; ++i)
    {
        // Vehicle keys are padded to two digits, the other indexed keys to three.
        keys.push_back(Indexed("UnlockVehicle", i, 2));
    }
    for (int i = 0; i < 1000; ++i)
    {
        keys.push_back(Indexed("PerfectRarity", i, 3));
    }
    keys.push_back("m_RequestReviewState");
    keys.push_back("m_StartDay");
    for (int i = 0; i < 50; ++i)
    {
        keys.push_back(Indexed("m_LootBoxValues", i, 3));
    }
    for (int i = 0; i < 50; ++i)
    {
        keys.push_back(Indexed("m_LootBoxValues2nd", i, 3));
    }
    return keys;
}

// Takes the first value of the first event. A lack of events or values, or a value of another
// type, throws, which GoogleTest reports as a failure.
std::int64_t StartDayReported(const AnalyticsRecorder& analytics)
{
    const AnalyticsRecorder::Event& event = analytics.Events().at(0);
    return std::get<std::int64_t>(event.values.at(0).second);
}

TEST(SaveDataManager, EmptyStoreLoadsTheDefaults)
{
    MemoryPreferencesStore store;
    AnalyticsRecorder analytics;
    SaveDataManager manager(store, analytics, c_Day);
    const SaveData& data = manager.GetSaveData();

    EXPECT_EQ(data.m_Level, 1);
    EXPECT_EQ(data.m_Money, 0);
    EXPECT_EQ(data.m_VehicleNo, 0);
    EXPECT_TRUE(data.m_isUseBgm);
    EXPECT_TRUE(data.m_isUseSfx);
    EXPECT_TRUE(data.m_isUseVibration);
    // Vehicle 0 counts as owned even with nothing stored, which fits the default selection of 0.
    EXPECT_TRUE(data.m_isUnlockVehicle[0]);
    for (int i = 1; i < 24; ++i)
    {
        EXPECT_FALSE(data.m_isUnlockVehicle[static_cast<std::size_t>(i)]) << i;
    }
    for (int rating : data.m_PerfectRarity)
    {
        // ASSERT stops at the first wrong rating, where EXPECT could print a thousand failures.
        ASSERT_EQ(rating, 0);
    }
    EXPECT_EQ(data.m_RequestReviewState, SaveData::EnRequestReviewState::None);
    EXPECT_EQ(data.m_StartDay, c_DayNumber);
    for (std::size_t i = 0; i < 50; ++i)
    {
        EXPECT_EQ(data.m_LootBoxValues[i], 0);
        EXPECT_EQ(data.m_LootBoxValues2nd[i], 0);
    }
    EXPECT_TRUE(store.WrittenKeys().empty()) << "loading writes nothing";
    EXPECT_EQ(store.SaveCount(), 0);
}

// Puts the process in a time zone whose date differs from the UTC date at this moment, so that code
// reading the UTC date instead of the local one gives the wrong day.
class TimeZoneOffTheUtcDate
{
public:
    TimeZoneOffTheUtcDate()
    {
        // getenv returns null for an unset variable, which differs from one set to nothing, so the
        // flag is kept apart from the text and the destructor can restore either state.
        const char* previous = std::getenv("TZ");
        m_hadZone = previous != nullptr;
        // Copied, because the setenv call below may invalidate the pointer.
        m_previous = previous != nullptr ? previous : "";
        const auto now = system_clock::now();
        const sys_days utcDay = floor<days>(now);
        const auto utcHour = duration_cast<hours>(now - utcDay).count();
        // POSIX zones count west positive: "ABC-14" is fourteen hours ahead of UTC, "ABC12" twelve behind.
        const bool ahead = utcHour >= 12;
        // From 12:00 UTC on, fourteen hours more lead to between 02:00 and 13:59 of the next day;
        // before noon, twelve hours less lead to between 12:00 and 23:59 of the day before. The
        // local date therefore differs at each hour, which neither zone alone would achieve.
        setenv("TZ", ahead ? "ABC-14" : "ABC12", 1);
        // Makes the C library take up the changed TZ.
        tzset();
        m_localDay = year_month_day(utcDay + days(ahead ? 1 : -1));
    }
    ~TimeZoneOffTheUtcDate()
    {
        if (m_hadZone)
        {
            setenv("TZ", m_previous.c_str(), 1);
        }
        else
        {
            unsetenv("TZ");
        }
        tzset();
    }
    // A copy would restore the old zone a second time, possibly while the other object still
    // relies on the new one.
    TimeZoneOffTheUtcDate(const TimeZoneOffTheUtcDate&) = delete;
    TimeZoneOffTheUtcDate& operator=(const TimeZoneOffTheUtcDate&) = delete;

    year_month_day LocalDay() const { return m_localDay; }

private:
    bool m_hadZone = false;
    std::string m_previous;
    year_month_day m_localDay;
};

TEST(SaveDataManager, StartDayDefaultsToTheLocalDate)
{
    // Must come before the manager, whose constructor reads the current date, and it lasts until
    // the end of the test.
    const TimeZoneOffTheUtcDate zone;
    MemoryPreferencesStore store;
    AnalyticsRecorder analytics;
    SaveDataManager manager(store, analytics);
    EXPECT_EQ(manager.GetSaveData().m_StartDay, SaveDataManager::DayNumber(zone.LocalDay()));
}

TEST(SaveDataManager, ReportsTheStartDayOnLoading)
{
    MemoryPreferencesStore store;
    AnalyticsRecorder analytics;
    SaveDataManager manager(store, analytics, c_Day);
    ASSERT_EQ(analytics.Events().size(), 1u);
    const AnalyticsRecorder::Event& event = analytics.Events()[0];
    EXPECT_EQ(event.name, "Loaded SaveData");
    ASSERT_EQ(event.values.size(), 1u);
    EXPECT_EQ(event.values[0].first, "Start day");
    // The comparison covers the type held as well as the number, so a day reported as something
    // other than a 64-bit integer fails.
    EXPECT_EQ(event.values[0].second, AnalyticsValue(std::int64_t{c_DayNumber}));
    EXPECT_TRUE(analytics.LevelCompletes().empty());
}

struct DayCase
{
    year_month_day date;
    int dayNumber;
};

class SaveDataManagerDayNumber : public ::testing::TestWithParam<DayCase>
{
};

TEST_P(SaveDataManagerDayNumber, CountsWholeDaysFromTheFirstDay)
{
    EXPECT_EQ(SaveDataManager::DayNumber(GetParam().date), GetParam().dayNumber);
}

// Day 0 is 2019-06-28, so July 1 is 3, two days to the end of June and one more. 2020-06-28 is 366
// because 2020-02-29 lies between, and the day before day 0 gives -1 instead of being held at 0.
INSTANTIATE_TEST_SUITE_P(
    Dates, SaveDataManagerDayNumber,
    ::testing::Values(DayCase{{year(2019), June, day(28)}, 0}, DayCase{{year(2019), June, day(29)}, 1},
                      DayCase{{year(2019), July, day(1)}, 3}, DayCase{{year(2020), June, day(28)}, 366},
                      DayCase{{year(2019), June, day(27)}, -1}, DayCase{c_Day, c_DayNumber}),
    [](const ::testing::TestParamInfo<DayCase>& info)
    {
        // A test name cannot contain hyphens, so the first date becomes Y2019M6D28.
        const year_month_day& d = info.param.date;
        return "Y" + std::to_string(int(d.year())) + "M" + std::to_string(unsigned(d.month())) + "D" +
               std::to_string(unsigned(d.day()));
    });

// One number stored under one key, and what the matching field must hold after loading.
struct StoredCase
{
    const char* key;
    int stored;
    // Reads the loaded field as an int.
    int (*field)(const SaveData&);
    int loaded;
    // Set when the stored number is one the field does not accept, in which case a log message is
    // expected and Save writes the corrected number. A switch stored as 5 loads as 1 but does not
    // count as out of range.
    bool isOutOfRange = false;
};

class SaveDataManagerStoredValue : public ::testing::TestWithParam<StoredCase>
{
};

TEST_P(SaveDataManagerStoredValue, LoadsIntoItsFieldWithinItsRange)
{
    const StoredCase& c = GetParam();
    MemoryPreferencesStore store;
    // The only key in the store, so the other fields load their defaults. That is why a VehicleNo
    // of 23 ends as 0 here: vehicle 23 is not unlocked.
    store.Preset(c.key, c.stored);
    AnalyticsRecorder analytics;
    // Has to exist before the manager, which logs its range messages while loading.
    LogCapture log;
    SaveDataManager manager(store, analytics, c_Day);
    EXPECT_EQ(c.field(manager.GetSaveData()), c.loaded);
    // A value brought into range says so, and is saved as the game uses it.
    EXPECT_EQ(log.Contains(std::string("The saved \"") + c.key + "\""), c.isOutOfRange);
    ASSERT_TRUE(manager.Save());
    if (c.isOutOfRange)
    {
        EXPECT_EQ(store.Value(c.key), c.loaded);
    }
}

// Level runs from 1 to 1001, so -3 becomes 1 and 2000 becomes 1001. Ratings run from 0 to 3 and
// are asked for by level, counted from 1: PerfectRarity010 is GetPerfectClear(11). Money and loot
// box values below 0 become 0. A review state of 7 or a vehicle that is not owned goes back to 0
// rather than to the nearest valid number, and a switch is on for numbers other than 0, even -1.
INSTANTIATE_TEST_SUITE_P(
    Keys, SaveDataManagerStoredValue,
    ::testing::Values(
        StoredCase{"Level", -3, [](const SaveData& d) { return d.m_Level; }, 1, true},
        StoredCase{"Level", 0, [](const SaveData& d) { return d.m_Level; }, 1, true},
        StoredCase{"Level", 1001, [](const SaveData& d) { return d.m_Level; }, 1001},
        StoredCase{"Level", 2000, [](const SaveData& d) { return d.m_Level; }, 1001, true},
        StoredCase{"Money", 12345, [](const SaveData& d) { return d.m_Money; }, 12345},
        StoredCase{"Money", -40, [](const SaveData& d) { return d.m_Money; }, 0, true},
        StoredCase{"VehicleNo", 30, [](const SaveData& d) { return d.m_VehicleNo; }, 0, true},
        StoredCase{"VehicleNo", -1, [](const SaveData& d) { return d.m_VehicleNo; }, 0, true},
        StoredCase{"VehicleNo", 23, [](const SaveData& d) { return d.m_VehicleNo; }, 0, true},
        StoredCase{"UseBgm", 5, [](const SaveData& d) { return int(d.m_isUseBgm); }, 1},
        StoredCase{"UseBgm", 0, [](const SaveData& d) { return int(d.m_isUseBgm); }, 0},
        StoredCase{"UseSfx", 0, [](const SaveData& d) { return int(d.m_isUseSfx); }, 0},
        StoredCase{"UseVibration", -1, [](const SaveData& d) { return int(d.m_isUseVibration); }, 1},
        StoredCase{"UseVibration", 0, [](const SaveData& d) { return int(d.m_isUseVibration); }, 0},
        StoredCase{"UnlockVehicle00", 0, [](const SaveData& d) { return int(d.m_isUnlockVehicle[0]); }, 1},
        StoredCase{"UnlockVehicle01", 1, [](const SaveData& d) { return int(d.m_isUnlockVehicle[1]); }, 1},
        StoredCase{"UnlockVehicle23", 7, [](const SaveData& d) { return int(d.m_isUnlockVehicle[23]); }, 1},
        StoredCase{"PerfectRarity000", 2, [](const SaveData& d) { return d.GetPerfectClear(1); }, 2},
        StoredCase{"PerfectRarity999", 9, [](const SaveData& d) { return d.GetPerfectClear(1000); }, 3, true},
        StoredCase{"PerfectRarity010", -2, [](const SaveData& d) { return d.GetPerfectClear(11); }, 0, true},
        StoredCase{"m_RequestReviewState", 3, [](const SaveData& d) { return int(d.m_RequestReviewState); },
                   3},
        StoredCase{"m_RequestReviewState", 7, [](const SaveData& d) { return int(d.m_RequestReviewState); },
                   0, true},
        StoredCase{"m_StartDay", 42, [](const SaveData& d) { return d.m_StartDay; }, 42},
        StoredCase{"m_LootBoxValues000", 4, [](const SaveData& d) { return d.m_LootBoxValues[0]; }, 4},
        StoredCase{"m_LootBoxValues049", 6, [](const SaveData& d) { return d.m_LootBoxValues[49]; }, 6},
        StoredCase{"m_LootBoxValues007", -6, [](const SaveData& d) { return d.m_LootBoxValues[7]; }, 0, true},
        StoredCase{"m_LootBoxValues2nd000", -1, [](const SaveData& d) { return d.m_LootBoxValues2nd[0]; }, 0,
                   true},
        StoredCase{"m_LootBoxValues2nd049", 8, [](const SaveData& d) { return d.m_LootBoxValues2nd[49]; },
                   8}),
    [](const ::testing::TestParamInfo<StoredCase>& info)
    {
        // Key and number together keep the names unique. A minus sign is not allowed in a test
        // name, so Level with -3 becomes Level_Minus3.
        return std::string(info.param.key) + (info.param.stored < 0 ? "_Minus" : "_") +
               std::to_string(std::abs(info.param.stored));
    });

TEST(SaveDataManager, AnOwnedVehicleStaysSelected)
{
    MemoryPreferencesStore store;
    store.Preset("VehicleNo", 23);
    // Without this key the same selection falls back to 0. VehicleNo is read before the unlock
    // keys, so ownership can only be checked once those are loaded too.
    store.Preset("UnlockVehicle23", 1);
    AnalyticsRecorder analytics;
    SaveDataManager manager(store, analytics, c_Day);
    EXPECT_EQ(manager.GetSaveData().m_VehicleNo, 23);
}

TEST(SaveDataManager, SwitchStoredAsFiveSavesBackAsOne)
{
    MemoryPreferencesStore store;
    store.Preset("UseBgm", 5);
    AnalyticsRecorder analytics;
    SaveDataManager manager(store, analytics, c_Day);
    ASSERT_TRUE(manager.Save());
    // What gets saved is the loaded on or off state, not the number once stored.
    EXPECT_EQ(store.Value("UseBgm"), 1);
}

TEST(SaveDataManager, LoadingReadsInOrderAndNeverTheFirstVehiclesKey)
{
    MemoryPreferencesStore store;
    AnalyticsRecorder analytics;
    SaveDataManager manager(store, analytics, c_Day);
    std::vector<std::string> expected = SaveOrder();
    // Index 6 is the first key after the six single ones. Loading does not need it, since vehicle
    // 0 counts as owned whatever is stored, but Save still writes it.
    expected.erase(expected.begin() + 6); // "UnlockVehicle00"
    EXPECT_EQ(store.ReadKeys(), expected);
}

TEST(SaveDataManager, SaveWritesEveryKeyInOrderThenFlushesOnce)
{
    MemoryPreferencesStore store;
    AnalyticsRecorder analytics;
    SaveDataManager manager(store, analytics, c_Day);
    ASSERT_TRUE(manager.Save());
    const std::vector<std::string> expected = SaveOrder();
    // A fixed number, so a slip in SaveOrder is noticed even if the manager makes the same one.
    ASSERT_EQ(expected.size(), 1132u);
    EXPECT_EQ(store.WrittenKeys(), expected);
    // The map holds a key only once, so the equal count shows that the written keys are all
    // different.
    EXPECT_EQ(store.Values().size(), 1132u);
    EXPECT_EQ(store.SaveCount(), 1);
}

TEST(SaveDataManager, SaveRoundTripsEveryField)
{
    MemoryPreferencesStore store;
    AnalyticsRecorder analytics;
    SaveDataManager first(store, analytics, c_Day);
    SaveData& data = first.GetSaveData();
    data.m_Level = 17;
    data.m_Money = 4321;
    data.m_VehicleNo = 5;
    data.m_isUseBgm = false;
    data.m_isUseSfx = false;
    data.m_isUseVibration = false;
    data.m_RequestReviewState = SaveData::EnRequestReviewState::NoThanks;
    data.m_StartDay = c_DayNumber - 40;
    // A value of its own for every element, so that a key written twice, one left out or two swapped
    // shows in the element it belongs to.
    for (std::size_t i = 0; i < data.m_isUnlockVehicle.size(); ++i)
    {
        // Index 0 loads as owned in any case, and index 5 has to be owned or the selection of
        // vehicle 5 would come back as 0. The rest follow a pattern of one in three: 2, 5, 8 and
        // so on up to 23.
        data.m_isUnlockVehicle[i] = i == 0 || i == 5 || i % 3 == 2;
    }
    for (std::size_t i = 0; i < data.m_PerfectRarity.size(); ++i)
    {
        // Stays within 0 to 3, so loading changes nothing, and neighbours differ: indexes 0 to 4
        // give 1, 0, 3, 2 and 1.
        data.m_PerfectRarity[i] = static_cast<int>((i * 7 + 1) % 4);
    }
    for (std::size_t i = 0; i < data.m_LootBoxValues.size(); ++i)
    {
        // Rises from 1 to 148, while the second list falls from 1000 to 657. The two share no
        // value, and none is negative, which loading would turn into 0.
        data.m_LootBoxValues[i] = static_cast<int>(3 * i + 1);
        data.m_LootBoxValues2nd[i] = static_cast<int>(1000 - 7 * i);
    }
    // A copy, since data refers to the first manager's own object and would follow a change made
    // there by Save.
    const SaveData saved = data;
    ASSERT_TRUE(first.Save());
    EXPECT_EQ(store.Value("UseSfx"), 0);
    EXPECT_EQ(store.Value("UnlockVehicle00"), 1);

    // Gets its values from the store alone, so each one compared below has passed through its key.
    SaveDataManager second(store, analytics, c_Day);
    const SaveData& loaded = second.GetSaveData();
    EXPECT_EQ(loaded.m_Level, 17);
    EXPECT_EQ(loaded.m_Money, 4321);
    EXPECT_EQ(loaded.m_VehicleNo, 5);
    EXPECT_FALSE(loaded.m_isUseBgm);
    EXPECT_FALSE(loaded.m_isUseSfx);
    EXPECT_FALSE(loaded.m_isUseVibration);
    EXPECT_EQ(loaded.m_RequestReviewState, SaveData::EnRequestReviewState::NoThanks);
    EXPECT_EQ(loaded.m_StartDay, c_DayNumber - 40);
    EXPECT_EQ(loaded.m_isUnlockVehicle, saved.m_isUnlockVehicle);
    EXPECT_EQ(loaded.m_PerfectRarity, saved.m_PerfectRarity);
    EXPECT_EQ(loaded.m_LootBoxValues, saved.m_LootBoxValues);
    EXPECT_EQ(loaded.m_LootBoxValues2nd, saved.m_LootBoxValues2nd);
}

TEST(SaveDataManager, StartDayStaysOnceSaved)
{
    MemoryPreferencesStore store;
    {
        AnalyticsRecorder analytics;
        SaveDataManager manager(store, analytics, c_Day);
        EXPECT_EQ(StartDayReported(analytics), c_DayNumber);
        ASSERT_TRUE(manager.Save());
    }
    // A fresh recorder, because StartDayReported looks only at the first event.
    AnalyticsRecorder later;
    // Nine days later the stored day must win over the date passed in.
    SaveDataManager manager(store, later, sys_days(c_Day) + days(9));
    EXPECT_EQ(manager.GetSaveData().m_StartDay, c_DayNumber);
    EXPECT_EQ(StartDayReported(later), c_DayNumber);
}

TEST(SaveDataManager, StartDayFollowsTheCalendarUntilTheFirstSave)
{
    MemoryPreferencesStore store;
    AnalyticsRecorder analytics;
    SaveDataManager first(store, analytics, c_Day);
    // The first manager never saved, so this one finds no stored day and takes its own date, day
    // 1710.
    SaveDataManager second(store, analytics, sys_days(c_Day) + days(2));
    EXPECT_EQ(second.GetSaveData().m_StartDay, c_DayNumber + 2);
    EXPECT_FALSE(store.HasKey("m_StartDay"));
}

TEST(SaveDataManager, SaveReportsAFailedFlush)
{
    MemoryPreferencesStore store;
    store.SetIsSaveSucceeding(false);
    AnalyticsRecorder analytics;
    SaveDataManager manager(store, analytics, c_Day);
    manager.GetSaveData().m_Money = 10;
    EXPECT_FALSE(manager.Save());
    // A failed flush must not undo the change held in memory.
    EXPECT_EQ(manager.GetSaveData().m_Money, 10);
}

// The key is built while the parameters are listed, so the test body only compares two texts.
struct KeyCase
{
    std::string key;
    std::string expected;
};

class SaveDataManagerKeyText : public ::testing::TestWithParam<KeyCase>
{
};

TEST_P(SaveDataManagerKeyText, IsBaseTextAndPaddedIndex)
{
    EXPECT_EQ(GetParam().key, GetParam().expected);
}

// Rating and loot box keys are padded to three digits, unlock keys to two. KeyText gives the bare
// text, without an index even for PerfectRarity.
INSTANTIATE_TEST_SUITE_P(
    Keys, SaveDataManagerKeyText,
    ::testing::Values(KeyCase{SaveDataManager::CreatePerfectFlagKey(0), "PerfectRarity000"},
                      KeyCase{SaveDataManager::CreatePerfectFlagKey(7), "PerfectRarity007"},
                      KeyCase{SaveDataManager::CreatePerfectFlagKey(999), "PerfectRarity999"},
                      KeyCase{SaveDataManager::CreateUnlockVehicleKey(3), "UnlockVehicle03"},
                      KeyCase{SaveDataManager::CreateUnlockVehicleKey(23), "UnlockVehicle23"},
                      KeyCase{SaveDataManager::CreateLootBoxValuesKey(49), "m_LootBoxValues049"},
                      KeyCase{SaveDataManager::CreateLootBoxValues2ndKey(49), "m_LootBoxValues2nd049"},
                      KeyCase{std::string(SaveDataManager::KeyText(SaveDataManager::EnKey::Level)), "Level"},
                      KeyCase{std::string(SaveDataManager::KeyText(SaveDataManager::EnKey::UseVibration)),
                              "UseVibration"},
                      KeyCase{std::string(SaveDataManager::KeyText(SaveDataManager::EnKey::PerfectRarity)),
                              "PerfectRarity"}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return info.param.expected; });

} // namespace
} // namespace fr
