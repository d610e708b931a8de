#pragma once

#include "engine/core/Result.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace fr
{

// Reads a whole file the game is handed or keeps for itself (a data file, a script, a cache, a
// replay, a sound), text or binary alike. Only a regular file no larger than maxBytes is read: a
// folder, a pipe, a device or a socket is refused without waiting on it, and a file's size is
// checked before it is read, so that a wrong path (a pipe no one writes, a device that never ends,
// a cache grown huge) can neither stall the game nor exhaust its memory. A failure says why,
// without the path, for the caller to name the file: "cannot open the file (...)", "it is a
// folder, not a file", "it is a pipe, not a regular file", "it is larger than ... bytes".
Result<std::string> ReadFileBytes(const std::filesystem::path& path, std::size_t maxBytes);

// The same for a file that may not be there yet (a cache, a settings file the game writes): a
// missing file is no failure but an empty value.
Result<std::optional<std::string>> ReadFileBytesIfPresent(const std::filesystem::path& path,
                                                          std::size_t maxBytes);

} // namespace fr
