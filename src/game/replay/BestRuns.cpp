#include "game/replay/BestRuns.h"

#include "engine/core/Log.h"
#include "engine/core/StringFormat.h"
#include "game/replay/ReplayFile.h"
#include "platform/ReplayStore.h"

#include <cstdio>

namespace fr
{

BestRuns::BestRuns(ReplayStore& store) : m_store(store)
{
    if (const std::optional<std::string> setting = m_store.Read(c_GhostFileName))
    {
        m_isGhostOn = setting->rfind("off", 0) != 0;
    }
}

bool BestRuns::IsBetter(const RunRecord* kept, const RunRecord& run, EnSlot slot)
{
    const bool isEligible = slot == EnSlot::Clear ? run.isGoal : run.IsPerfect();
    return isEligible && (kept == nullptr || run.raceTime < kept->raceTime);
}

std::string BestRuns::FileName(int stage, EnSlot slot)
{
    char name[48];
    std::snprintf(name, sizeof name, "stage-%04d-%s.replay", stage,
                  slot == EnSlot::Clear ? "best" : "perfect");
    return name;
}

const RunRecord* BestRuns::Get(int stage, EnSlot slot)
{
    const auto key = std::make_pair(stage, slot);
    auto it = m_runs.find(key);
    if (it == m_runs.end())
    {
        std::optional<RunRecord> run;
        const std::string name = FileName(stage, slot);
        if (const std::optional<std::string> bytes = m_store.Read(name))
        {
            Result<RunRecord> read = ReplayFile::Read(*bytes);
            if (read && read->stage != stage)
            {
                read = Fail(Format("it holds a run of stage {0}", read->stage));
            }
            else if (read && !IsBetter(nullptr, *read, slot))
            {
                read =
                    Fail(slot == EnSlot::Clear ? "its run did not reach the goal" : "its run missed coins");
            }
            if (read)
            {
                run = std::move(*read);
            }
            else
            {
                const std::string kept = m_store.KeepAside(name);
                Log::Warning(Format("The replay file {0} is ignored: {1}{2}", name, read.GetError(),
                                    kept.empty() ? std::string() : "; it is kept as " + kept));
            }
        }
        it = m_runs.emplace(key, std::move(run)).first;
    }
    return it->second ? &*it->second : nullptr;
}

std::optional<float> BestRuns::BestTime(int stage)
{
    const RunRecord* run = Get(stage, EnSlot::Clear);
    return run != nullptr ? std::optional<float>(run->raceTime) : std::nullopt;
}

BestRuns::Outcome BestRuns::Submit(const RunRecord& run)
{
    Outcome outcome;
    outcome.previousBest = BestTime(run.stage);
    for (const EnSlot slot : {EnSlot::Clear, EnSlot::Perfect})
    {
        if (!IsBetter(Get(run.stage, slot), run, slot))
        {
            continue;
        }
        // A file that cannot be written is logged by the store; the session still races this run.
        m_store.Write(FileName(run.stage, slot), ReplayFile::Write(run));
        m_runs[{run.stage, slot}] = run;
        (slot == EnSlot::Clear ? outcome.isNewBest : outcome.isNewPerfect) = true;
    }
    return outcome;
}

void BestRuns::SetIsGhostOn(bool isGhostOn)
{
    m_isGhostOn = isGhostOn;
    m_store.Write(c_GhostFileName, isGhostOn ? "on\n" : "off\n");
}

} // namespace fr
