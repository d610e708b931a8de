#pragma once

#include "engine/core/Result.h"
#include "platform/ReplayStore.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace fr
{

// The stages' best clear times, kept beside their replay files so that a screen showing many of
// them reads one small file instead of every replay. Each entry names the stamp of the replay
// file its time was read from; a time counts only while that file still has that stamp, so a
// file replaced or damaged since is read and checked again. The index ends in a checksum.
namespace BestTimesIndex
{

inline constexpr const char* c_FileName = "best-times.index";

struct Entry
{
    float raceTime = 0.0f;
    ReplayFileStamp stamp;

    bool operator==(const Entry&) const = default;
};

using Entries = std::map<int, Entry>;

std::string Write(const Entries& entries);
// Fails, saying what is wrong, for an index that is damaged or of another version.
Result<Entries> Read(std::string_view text);

} // namespace BestTimesIndex

} // namespace fr
