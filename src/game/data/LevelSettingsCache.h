#pragma once

#include "game/data/LevelSettings.h"

#include <filesystem>
#include <optional>
#include <string_view>

namespace fr
{

// The last level database loaded, kept ready in the user's cache folder: a later start that finds
// the same text takes its records from here instead of parsing the text again. The cache names its
// text by length and hash, and the records' fields by name; it ends in a checksum. Its records are
// held to the same ranges as parsed ones (LevelSettingsRecordCheck). Any difference, a damaged
// cache or a record outside its ranges counts as no cache.
namespace LevelSettingsCache
{

inline constexpr const char* c_FileName = "level-settings.cache";

// The records loaded earlier from exactly this text, if the cache in folder holds them. A cache
// file that cannot be read (not a regular file, far too large) is said in the log and counts as
// none.
std::optional<LevelSettings> Find(const std::filesystem::path& folder, std::string_view text);
// The records in bytes, a cache file's contents, if they were kept from exactly this text.
std::optional<LevelSettings> FromBytes(std::string_view bytes, std::string_view text);
// The records between a cache's header and its checksum, if they read whole.
std::optional<LevelSettings> Records(std::string_view records);
// Keeps the records loaded from text; false when the cache cannot be written (it is only a
// shortcut: nothing is logged).
bool Keep(const std::filesystem::path& folder, std::string_view text, const LevelSettings& settings);

} // namespace LevelSettingsCache

} // namespace fr
