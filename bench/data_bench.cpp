// Start-up and save costs of the game data: reading the shipped level database, and one full save's
// key building and writes (the store here keeps values in memory, so only our side is measured).
#include "game/data/LevelSettingsLoader.h"
#include "game/data/SaveDataManager.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <string>
#include <unordered_map>

namespace
{

class MapStore : public fr::PreferencesStore
{
public:
    int GetInt(std::string_view key, int defaultValue) const override
    {
        const auto found = m_Values.find(std::string(key));
        return found == m_Values.end() ? defaultValue : found->second;
    }
    bool HasKey(std::string_view key) const override { return m_Values.count(std::string(key)) != 0; }
    void SetInt(std::string_view key, int value) override { m_Values[std::string(key)] = value; }
    bool Save() override { return true; }

private:
    std::unordered_map<std::string, int> m_Values;
};

class NoAnalytics : public fr::Analytics
{
public:
    void CustomEvent(std::string_view, const fr::AnalyticsValues&) override {}
    void LevelComplete(int) override {}
};

void LoadShippedLevelSettings(benchmark::State& state)
{
    for (auto _ : state)
    {
        const fr::Result<fr::LevelSettings> settings =
            fr::LevelSettingsLoader::LoadAsset("Databases/LevelSettings");
        if (!settings)
        {
            state.SkipWithError(settings.GetError().c_str());
            break;
        }
        benchmark::DoNotOptimize(*settings);
    }
}
BENCHMARK(LoadShippedLevelSettings)->Unit(benchmark::kMicrosecond);

// The same through the cache a start finds in the user's cache folder: the file read and hashed,
// the records taken from the cache.
void LoadShippedLevelSettingsFromItsCache(benchmark::State& state)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "fr-bench-level-cache";
    const std::string path = fr::LevelSettingsLoader::AssetFilePath("Databases/LevelSettings");
    if (const fr::Result<fr::LevelSettings> first = fr::LevelSettingsLoader::LoadFile(path, folder); !first)
    {
        state.SkipWithError(first.GetError().c_str());
    }
    for (auto _ : state)
    {
        fr::Result<fr::LevelSettings> cached = fr::LevelSettingsLoader::LoadFile(path, folder);
        benchmark::DoNotOptimize(cached);
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(LoadShippedLevelSettingsFromItsCache)->Unit(benchmark::kMicrosecond);

void SaveAllKeys(benchmark::State& state)
{
    MapStore store;
    NoAnalytics analytics;
    fr::SaveDataManager manager(store, analytics);
    for (auto _ : state)
    {
        manager.GetSaveData().m_Money += 1;
        benchmark::DoNotOptimize(manager.Save());
    }
}
BENCHMARK(SaveAllKeys)->Unit(benchmark::kMicrosecond);

void LoadAllKeys(benchmark::State& state)
{
    MapStore store;
    NoAnalytics analytics;
    fr::SaveDataManager(store, analytics).Save();
    for (auto _ : state)
    {
        fr::SaveDataManager manager(store, analytics);
        benchmark::DoNotOptimize(manager.GetSaveData());
    }
}
BENCHMARK(LoadAllKeys)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
