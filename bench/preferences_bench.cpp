// One save of every key the game stores, and one full load, on a real file.
#include "game/data/SaveDataManager.h"
#include "platform/SqlitePreferencesStore.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>
#include <stdlib.h>
#include <string>
#include <system_error>
#include <vector>

namespace fr
{
namespace
{

constexpr int KeyCount = 1132;

// Declare it before the store that uses the folder: locals are destroyed in reverse order, so the
// store goes first and its files after it.
class BenchFolder
{
public:
    BenchFolder()
    {
        // mkdtemp replaces the six X's in place, so it is given the string's own buffer. If it
        // fails, m_path stays empty.
        std::string pattern = (std::filesystem::temp_directory_path() / "fr-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr)
        {
            m_path = pattern;
        }
    }
    ~BenchFolder()
    {
        // The error_code overload reports a failed removal without throwing, which a destructor
        // must not do.
        std::error_code error;
        std::filesystem::remove_all(m_path, error);
    }
    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

void FillAll(PreferencesStore& store, int round)
{
    for (int i = 0; i < KeyCount; ++i)
    {
        // Names run from Key10000 to Key11131. Key10005 holds 6 in round 1 and 7 in round 2, so
        // every key changes between consecutive rounds and each save has new values throughout.
        store.SetInt("Key" + std::to_string(10000 + i), round + i);
    }
}

void BM_SaveAllKeys(benchmark::State& state)
{
    BenchFolder folder;
    SqlitePreferencesStore store(folder.Path());
    int round = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        FillAll(store, ++round);
        state.ResumeTiming();
        if (!store.Save())
        {
            state.SkipWithError("save failed");
            break;
        }
    }
}
BENCHMARK(BM_SaveAllKeys)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

void BM_LoadAllKeys(benchmark::State& state)
{
    BenchFolder folder;
    {
        // The inner scope destroys the writing store before the loop, so each timed pass opens the
        // file with a store of its own.
        SqlitePreferencesStore store(folder.Path());
        FillAll(store, 1);
        store.Save();
    }
    for (auto _ : state)
    {
        SqlitePreferencesStore store(folder.Path());
        benchmark::DoNotOptimize(store.GetInt("Key10000", 0));
    }
}
BENCHMARK(BM_LoadAllKeys)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

class NoAnalytics : public Analytics
{
public:
    void CustomEvent(std::string_view, const AnalyticsValues&) override {}
    void LevelComplete(int) override {}
};

// The game's save at the end of a run: the record sets all 1,132 keys, of which the money, the
// level and a stage's rating changed, and the store writes and flushes those.
void BM_SaveGameAfterARun(benchmark::State& state)
{
    BenchFolder folder;
    SqlitePreferencesStore store(folder.Path());
    NoAnalytics analytics;
    SaveDataManager manager(store, analytics);
    // Saves the full record once, untimed, so the loop starts from a filled store.
    manager.Save();
    int run = 0;
    for (auto _ : state)
    {
        SaveData& data = manager.GetSaveData();
        data.m_Money += 100;
        data.m_Level = 1 + run % 1000;
        // The rating rises by one each time a stage comes round again: stage index 0 gets 1 at run
        // 0, 2 at run 1000, 3 at run 2000, then 1 again.
        data.m_PerfectRarity[static_cast<std::size_t>(run % 1000)] = 1 + (run / 1000) % 3;
        ++run;
        if (!manager.Save())
        {
            state.SkipWithError("save failed");
            break;
        }
    }
}
BENCHMARK(BM_SaveGameAfterARun)->Unit(benchmark::kMillisecond)->Repetitions(10)->ReportAggregatesOnly(true);

} // namespace
} // namespace fr

BENCHMARK_MAIN();
