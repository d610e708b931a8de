#pragma once

#include "engine/core/Result.h"
#include "engine/window/Window.h"

#include <filesystem>
#include <optional>
#include <string_view>

namespace fr
{

// The desktop window's place, size and fullscreen state between runs: a small JSON file in the
// user's config folder, apart from the preferences store.
namespace WindowSettingsFile
{

inline constexpr const char* FileName = "window.json";

// $XDG_CONFIG_HOME/fingertip-rally/window.json, or ~/.config/fingertip-rally/window.json.
std::filesystem::path DefaultPath();
// Empty when there is no file yet. A file that cannot be read (not a regular file, far too
// large) or makes no sense fails with a message naming it, for the log, and is left as it is; the
// window opens at its fitted default.
Result<std::optional<WindowPlacement>> Load(const std::filesystem::path& path);
// The placement a file's text holds; fails saying what is wrong with it.
Result<WindowPlacement> Parse(std::string_view text);
// Writes a new file beside the old one and renames it over, so a crash keeps one or the other;
// false, with the reason logged, when that fails.
bool Save(const std::filesystem::path& path, const WindowPlacement& placement);

} // namespace WindowSettingsFile

} // namespace fr
