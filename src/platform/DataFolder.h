#pragma once

#include <filesystem>

namespace fr
{

// The folder where the game keeps the player's files: the preferences store, analytics and
// the log.
class DataFolder
{
public:
    static constexpr const char* FolderName = "fingertip-rally";

    // $XDG_DATA_HOME/fingertip-rally, or ~/.local/share/fingertip-rally when that is unset.
    static std::filesystem::path Default();
    // Where desktop settings go: $XDG_CONFIG_HOME/fingertip-rally, or ~/.config/fingertip-rally.
    static std::filesystem::path ConfigDefault();
    // What the game can make again but keeps to start faster (compiled shaders):
    // $XDG_CACHE_HOME/fingertip-rally, or ~/.cache/fingertip-rally.
    static std::filesystem::path CacheDefault();
    // The folder to use: overrideDirectory when given (the --data-dir option), otherwise
    // Default(); created when missing. A folder that cannot be created is reported and still
    // returned, so that each service reports its own failures and the game goes on.
    static std::filesystem::path Prepare(const std::filesystem::path& overrideDirectory = {});
};

} // namespace fr
