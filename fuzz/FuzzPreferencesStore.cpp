// The preferences store opened on an arbitrary file: whatever the file holds, the store opens
// (putting a foreign file aside), the saved progress loads within its ranges, and a save either
// works and reads back or is reported as failed.
#include "data/AnalyticsRecorder.h"
#include "engine/core/Log.h"
#include "game/data/SaveDataManager.h"
#include "platform/SqlitePreferencesStore.h"

#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace
{

std::filesystem::path s_Folder;

void Check(bool isTrue, const char* rule)
{
    if (!isTrue)
    {
        std::fprintf(stderr, "broken: %s\n", rule);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The game's log slows the fuzzer down; FR_FUZZ_LOG=1 shows it when replaying a finding.
    fr::Log::SetIsStderrEnabled(std::getenv("FR_FUZZ_LOG") != nullptr);
    // A memory-backed folder where the machine has one: each input is a file written and opened.
    const std::filesystem::path base =
        std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
    s_Folder = base / ("fr-fuzz-preferences-" + std::to_string(getpid()));
    std::filesystem::create_directories(s_Folder);
    std::atexit([] { std::filesystem::remove_all(s_Folder); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::filesystem::remove_all(s_Folder);
    std::filesystem::create_directories(s_Folder);
    {
        std::ofstream file(s_Folder / fr::SqlitePreferencesStore::FileName, std::ios::binary);
        file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    fr::test::AnalyticsRecorder analytics;
    bool isSaved = false;
    {
        fr::SqlitePreferencesStore store(s_Folder, 0);
        fr::SaveDataManager manager(store, analytics);
        const fr::SaveData& save = manager.GetSaveData();
        Check(save.m_Level >= 1 && save.m_Level <= fr::SaveData::c_StageMax + 1, "the level is in range");
        Check(save.m_Money >= 0, "money is not negative");
        Check(save.IsUnlockVehicle(save.m_VehicleNo), "the vehicle is owned");
        for (const int rating : save.m_PerfectRarity)
        {
            Check(rating >= 0 && rating <= 3, "ratings are 0 to 3");
        }
        manager.GetSaveData().m_Money = 1234;
        isSaved = manager.Save();
        Check(isSaved == store.IsWritable(), "a writable store saves");
    }
    if (isSaved)
    {
        // What was saved is what the next start finds.
        Check(fr::SqlitePreferencesStore(s_Folder, 0).GetInt("Money", -1) == 1234, "a save reads back");
    }
    return 0;
}
