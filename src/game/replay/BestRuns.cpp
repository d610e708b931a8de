/*
 * Answers questions about best runs from three places: runs held in memory, a small index of
 * times, and the replay files in the store. Get fills the memory on first use and, for the clear
 * slot, hands what it found to Reindex; BestTime tries the index before it falls back to Get.
 * Submit compares through Get, stores what the run beats and then writes the index. Index changes
 * made while only reading wait under m_isIndexChanged for the next Submit or the destructor.
 */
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
        // The search is pinned to position 0, so only a text that begins with "off" turns the
        // ghost off; a missing file leaves it on.
        m_isGhostOn = setting->rfind("off", 0) != 0;
    }
}

BestRuns::~BestRuns()
{
    if (m_isIndexChanged)
    {
        WriteIndex();
    }
}

BestTimesIndex::Entries& BestRuns::Index()
{
    if (!m_index)
    {
        // Made empty before the read, so a missing or damaged index counts as one without entries
        // and is not read again.
        m_index.emplace();
        if (const std::optional<std::string> text = m_store.Read(BestTimesIndex::c_FileName))
        {
            if (Result<BestTimesIndex::Entries> entries = BestTimesIndex::Read(*text))
            {
                m_index = std::move(*entries);
            }
            else
            {
                // Only a shortcut: the times are read from the replay files and indexed anew.
                Log::Warning(Format("The best times index {0} is ignored: {1}", BestTimesIndex::c_FileName,
                                    entries.GetError()));
                m_isIndexChanged = true;
            }
        }
    }
    return *m_index;
}

void BestRuns::Reindex(int stage, const RunRecord* run)
{
    BestTimesIndex::Entries& index = Index();
    // The stamp must be taken after the clear file was read or written, so that it describes the
    // file the time belongs to.
    const std::optional<ReplayFileStamp> stamp =
        run != nullptr ? m_store.Stamp(FileName(stage, EnSlot::Clear)) : std::nullopt;
    if (!stamp)
    {
        // The erase stands first because || stops at a true left side: the other way round, a flag
        // that is already set would leave the old entry in place.
        m_isIndexChanged = index.erase(stage) > 0 || m_isIndexChanged;
        return;
    }
    const BestTimesIndex::Entry entry{run->raceTime, *stamp};
    if (const auto it = index.find(stage); it == index.end() || it->second != entry)
    {
        index[stage] = entry;
        m_isIndexChanged = true;
    }
}

void BestRuns::WriteIndex()
{
    if (m_index && m_store.Write(BestTimesIndex::c_FileName, BestTimesIndex::Write(*m_index)))
    {
        // Cleared only after a successful write, so a failed one is tried again by the next Submit
        // or the destructor.
        m_isIndexChanged = false;
    }
}

bool BestRuns::IsBetter(const RunRecord* kept, const RunRecord& run, EnSlot slot)
{
    const bool isEligible = slot == EnSlot::Clear ? run.isGoal : run.IsPerfect();
    // A tie keeps the older run: against a kept 42.5, a new 42.5 is not better, while 42.4 is.
    return isEligible && (kept == nullptr || run.raceTime < kept->raceTime);
}

std::string BestRuns::FileName(int stage, EnSlot slot)
{
    char name[48];
    // Stage 7 gives "stage-0007-best.replay" for the clear slot.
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
            // An intact file may still lie under the wrong name, so its stage and its right to the
            // slot are tested too; with no kept run, IsBetter tests only the latter.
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
        // A missing or refused file is remembered as an empty entry, so the store is asked once
        // per slot. Pointers handed out lead into this map and stay valid as it grows, but a later
        // Submit can overwrite the run behind them.
        it = m_runs.emplace(key, std::move(run)).first;
        if (slot == EnSlot::Clear)
        {
            Reindex(stage, it->second ? &*it->second : nullptr);
        }
    }
    return it->second ? &*it->second : nullptr;
}

std::optional<float> BestRuns::BestTime(int stage)
{
    // A clear slot already in memory outranks the index, as it may hold a run whose file could not
    // be written.
    if (!m_runs.contains({stage, EnSlot::Clear}))
    {
        const BestTimesIndex::Entries& index = Index();
        // A missing file has no stamp and so matches no entry. On a mismatch Get reads the file
        // and corrects the index.
        if (const auto entry = index.find(stage);
            entry != index.end() && m_store.Stamp(FileName(stage, EnSlot::Clear)) == entry->second.stamp)
        {
            return entry->second.raceTime;
        }
    }
    const RunRecord* run = Get(stage, EnSlot::Clear);
    return run != nullptr ? std::optional<float>(run->raceTime) : std::nullopt;
}

BestRuns::Outcome BestRuns::Submit(const RunRecord& run)
{
    Outcome outcome;
    // Asked before the loop, which may replace the very run this time comes from.
    outcome.previousBest = BestTime(run.stage);
    for (const EnSlot slot : {EnSlot::Clear, EnSlot::Perfect})
    {
        if (!IsBetter(Get(run.stage, slot), run, slot))
        {
            continue;
        }
        // A file that cannot be written is logged by the store; the session still races this run.
        const bool isWritten = m_store.Write(FileName(run.stage, slot), ReplayFile::Write(run));
        m_runs[{run.stage, slot}] = run;
        (slot == EnSlot::Clear ? outcome.isNewBest : outcome.isNewPerfect) = true;
        if (slot == EnSlot::Clear)
        {
            // After a failed write the file does not hold this time, so the stage's entry is
            // dropped instead of updated.
            Reindex(run.stage, isWritten ? &run : nullptr);
        }
    }
    if (m_isIndexChanged)
    {
        WriteIndex();
    }
    return outcome;
}

void BestRuns::SetIsGhostOn(bool isGhostOn)
{
    m_isGhostOn = isGhostOn;
    m_store.Write(c_GhostFileName, isGhostOn ? "on\n" : "off\n");
}

} // namespace fr
