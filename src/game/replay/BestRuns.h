#pragma once

#include "game/replay/BestTimesIndex.h"
#include "game/replay/RunRecord.h"

#include <map>
#include <optional>
#include <string>
#include <utility>

namespace fr
{

class ReplayStore;

// The best runs of every stage, one replay file a slot: the fastest clear and the fastest clear
// with every coin. Files are read once and kept; a damaged or foreign file counts as no run and
// is logged. The best times are also kept in an index beside the files, so that showing them
// reads a replay file only when it changed since it was indexed (see BestTimesIndex). Also
// keeps whether the ghost drives.
class BestRuns
{
public:
    enum class EnSlot
    {
        Clear,
        Perfect,
    };

    // What a finished run changed.
    struct Outcome
    {
        bool isNewBest = false;
        bool isNewPerfect = false;
        // The stage's fastest clear before this run.
        std::optional<float> previousBest;
    };

    static constexpr const char* c_GhostFileName = "ghost.txt";

    explicit BestRuns(ReplayStore& store);
    // Writes the index when this session changed it.
    ~BestRuns();
    BestRuns(const BestRuns&) = delete;
    BestRuns& operator=(const BestRuns&) = delete;

    // Only a clear beats a kept run, and only by being faster.
    static bool IsBetter(const RunRecord* kept, const RunRecord& run, EnSlot slot);
    static std::string FileName(int stage, EnSlot slot);

    // Null when the stage has no run in the slot.
    const RunRecord* Get(int stage, EnSlot slot);
    std::optional<float> BestTime(int stage);
    // Keeps the run in each slot it beats, on file and for this session.
    Outcome Submit(const RunRecord& run);

    bool IsGhostOn() const { return m_isGhostOn; }
    void SetIsGhostOn(bool isGhostOn);

private:
    // The index's entries, read at the first need.
    BestTimesIndex::Entries& Index();
    // Brings the stage's entry in line with what its clear file gave: run, or none.
    void Reindex(int stage, const RunRecord* run);
    void WriteIndex();

    ReplayStore& m_store;
    std::map<std::pair<int, EnSlot>, std::optional<RunRecord>> m_runs;
    std::optional<BestTimesIndex::Entries> m_index;
    bool m_isIndexChanged = false;
    bool m_isGhostOn = true;
};

} // namespace fr
