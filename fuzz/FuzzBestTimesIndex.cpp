// The best-times index on arbitrary lines, signed with a good checksum so that its lines are read:
// an index is either read whole, every entry a stage and a time a clear can take, or refused with
// a reason; what is read writes back to an index that reads the same.
#include "game/replay/BestTimesIndex.h"
#include "game/replay/ReplayFile.h"

#include <cinttypes>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    char checksum[32];
    std::snprintf(checksum, sizeof checksum, "checksum %08" PRIx32 "\n", fr::ReplayFile::Checksum(text));
    text += checksum;
    const fr::Result<fr::BestTimesIndex::Entries> entries = fr::BestTimesIndex::Read(text);
    if (!entries)
    {
        if (entries.GetError().empty())
        {
            std::abort(); // a refusal always says why
        }
        return 0;
    }
    for (const auto& [stage, entry] : *entries)
    {
        if (stage < 1 || !std::isfinite(entry.raceTime) || entry.raceTime < 0.0f)
        {
            std::abort();
        }
    }
    const fr::Result<fr::BestTimesIndex::Entries> again =
        fr::BestTimesIndex::Read(fr::BestTimesIndex::Write(*entries));
    if (!again || *again != *entries)
    {
        std::abort();
    }
    return 0;
}
