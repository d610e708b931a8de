#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace fr
{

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

    static bool IsValidName(std::string_view name);
};

} // namespace fr
