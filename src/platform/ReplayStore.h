#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fr
{

// What the file system says of a stored file. Every write replaces the file, so a stamp that is
// still the same means the bytes are still the ones that were written.
struct ReplayFileStamp
{
    std::uint64_t size = 0;
    std::int64_t modifiedNanoseconds = 0;
    std::uint64_t fileNumber = 0;

    bool operator==(const ReplayFileStamp&) const = default;
};

// The player's best runs and the ghost's setting, as small named files kept apart from the
// preferences. Names are plain file names of letters, digits, '-' and '.'; any other name is
// refused.
class ReplayStore
{
public:
    virtual ~ReplayStore() = default;

    // The file's bytes; empty when there is no such file or it cannot be read (logged).
    virtual std::optional<std::string> Read(std::string_view name) const = 0;
    // Replaces the file in one step: a crash leaves the old file or the new one, never a mix.
    // False (logged) when it could not be written.
    virtual bool Write(std::string_view name, std::string_view bytes) = 0;
    // Moves a file the game cannot use out of the way, kept beside under the name returned
    // (empty, logged, when it could not be moved).
    virtual std::string KeepAside(std::string_view name) = 0;
    // The file's stamp, without reading it; empty when there is no such file.
    virtual std::optional<ReplayFileStamp> Stamp(std::string_view name) const = 0;

    static bool IsValidName(std::string_view name);
};

} // namespace fr
