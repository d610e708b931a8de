/*
 * Plays garage visits from start to end: a store is filled on disk, the program runs an input
 * script against it, and the store and a state dump are then read back. The order matters, because
 * Preset must have closed the store before Play starts and Saved opens it afresh afterwards. One
 * test buys a car and drives it, the other picks a car that is already owned.
 */
#include "app/App.h"
#include "platform/SqlitePreferencesStore.h"
#include "platform/TempFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <initializer_list>
#include <sstream>
#include <utility>

namespace fr
{
namespace
{

// The real program on a store on disk, played through the garage by an input script.
class GarageRunTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        folder = UniqueTempPath("fr-garage-run-" + std::string(info->name()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "data");
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::string Path(const std::string& name) const { return (folder / name).string(); }
    // The store is a local, so it is closed on return, before the program opens the same folder. A
    // failed save is recorded as a test failure, but the ASSERT leaves only this helper.
    void Preset(std::initializer_list<std::pair<const char*, int>> values) const
    {
        SqlitePreferencesStore store(folder / "data");
        for (const auto& [key, value] : values)
        {
            store.SetInt(key, value);
        }
        ASSERT_TRUE(store.Save());
    }
    // Opens the store anew for each key, so the value comes from disk. A key that was never saved
    // gives -1, which none of the expected values is.
    int Saved(const char* key) const { return SqlitePreferencesStore(folder / "data").GetInt(key, -1); }
    // The script's lines with DUMP standing for the state dump's path.
    int Play(std::string script) const
    {
        // Each search starts again from the beginning, so the path put in must not contain DUMP
        // itself, or the loop would not end.
        for (std::size_t at = script.find("DUMP"); at != std::string::npos; at = script.find("DUMP"))
        {
            script.replace(at, 4, Path("state.json"));
        }
        std::ofstream(Path("script.txt")) << script;
        // There is no --frames here, so each script has to finish with quit.
        return RunApp({"--headless", "--fixed-dt", "0.02", "--data-dir", Path("data"), "--input-script",
                       Path("script.txt")});
    }
    // Holds the last dump of the run, since each DUMP in a script writes to the same file.
    std::string State() const
    {
        std::ifstream file(Path("state.json"));
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }

    std::filesystem::path folder;
};

TEST_F(GarageRunTest, ACarBoughtInTheGarageIsSavedAndDrivenOnTheNextRun)
{
    Preset({{"Level", 1}, {"Money", 130}});
    ASSERT_EQ(Play("0.20 click GarageButton\n"
                   "0.40 click ButtonVehicle01\n"
                   "0.60 click BuyOK\n"
                   "0.80 click ReturnButton\n"
                   "1.00 click StartButton\n"
                   "1.20 click GameStartButton\n"
                   "3.20 dump DUMP\n"
                   "3.30 quit\n"),
              0);
    // 130 less the car's price of 100.
    EXPECT_EQ(Saved("Money"), 30);
    EXPECT_EQ(Saved("UnlockVehicle01"), 1);
    // Buying also puts the car in use; the script makes no separate choice.
    EXPECT_EQ(Saved("VehicleNo"), 1);
    const std::string state = State();
    EXPECT_NE(state.find("\"screen\": \"play\""), std::string::npos) << state;
    EXPECT_NE(state.find("\"isStart\": true"), std::string::npos) << state;
    // The comma closes the number, so 10 or 12 would not match.
    EXPECT_NE(state.find("\"vehicleNo\": 1,"), std::string::npos) << state;
    EXPECT_NE(state.find("\"vehicleModel\": 1,"), std::string::npos) << state;
    // The second car's record.
    EXPECT_NE(state.find("\"vehicleSpeed\": 31.000"), std::string::npos) << state;
}

TEST_F(GarageRunTest, ACarWonInTheLootBoxCanBeChosen)
{
    // Won, not bought: owned but not in use, as the loot box leaves it.
    Preset({{"Level", 1}, {"Money", 0}, {"UnlockVehicle09", 1}});
    // The grid is dragged up to the fourth row, then the car is tapped.
    ASSERT_EQ(Play("0.20 click GarageButton\n"
                   "0.40 press 270 40\n"
                   "0.44 move 270 200\n"
                   "0.48 move 270 360\n"
                   "0.52 move 270 500\n"
                   "0.80 move 270 500\n"
                   "0.90 release\n"
                   "1.40 click ButtonVehicle09\n"
                   "1.60 click ReturnButton\n"
                   "1.80 dump DUMP\n"
                   "1.90 quit\n"),
              0);
    // The choice is saved although nothing was bought, and with no money to begin with the balance
    // stays at 0.
    EXPECT_EQ(Saved("VehicleNo"), 9);
    EXPECT_EQ(Saved("Money"), 0);
    const std::string state = State();
    EXPECT_NE(state.find("\"screen\": \"title\""), std::string::npos) << state;
    EXPECT_NE(state.find("\"vehicleModel\": 9,"), std::string::npos) << state;
}

} // namespace
} // namespace fr
