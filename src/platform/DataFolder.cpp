/*
 * Works out where the player's files, settings and cache belong and creates the data folder. Each
 * default takes its XDG variable if that holds an absolute path, and otherwise a fixed path below
 * the home folder. The three defaults just compute paths; Prepare is the one that touches the
 * disk.
 */
#include "platform/DataFolder.h"

#include "engine/core/Log.h"
#include "engine/core/StringFormat.h"

#include <cstdlib>
#include <pwd.h>
#include <system_error>
#include <unistd.h>

namespace fr
{
namespace
{

// An empty HOME counts as unset. The password database comes next, and the working directory is
// the last resort.
std::filesystem::path HomeFolder()
{
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0')
    {
        return home;
    }
    if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr)
    {
        return entry->pw_dir;
    }
    return std::filesystem::current_path();
}

} // namespace

std::filesystem::path DataFolder::Default()
{
    // Relative values are invalid by the XDG rules and are ignored.
    if (const char* dataHome = std::getenv("XDG_DATA_HOME"); dataHome != nullptr && dataHome[0] == '/')
    {
        return std::filesystem::path(dataHome) / FolderName;
    }
    return HomeFolder() / ".local" / "share" / FolderName;
}

std::filesystem::path DataFolder::ConfigDefault()
{
    // The same rule as for the data folder: "/srv/conf" gives "/srv/conf/fingertip-rally", while
    // "conf" is ignored and the home folder is used.
    if (const char* configHome = std::getenv("XDG_CONFIG_HOME");
        configHome != nullptr && configHome[0] == '/')
    {
        return std::filesystem::path(configHome) / FolderName;
    }
    return HomeFolder() / ".config" / FolderName;
}

std::filesystem::path DataFolder::CacheDefault()
{
    if (const char* cacheHome = std::getenv("XDG_CACHE_HOME"); cacheHome != nullptr && cacheHome[0] == '/')
    {
        return std::filesystem::path(cacheHome) / FolderName;
    }
    return HomeFolder() / ".cache" / FolderName;
}

std::filesystem::path DataFolder::Prepare(const std::filesystem::path& overrideDirectory)
{
    // An override is used exactly as given, without FolderName added.
    const std::filesystem::path folder = overrideDirectory.empty() ? Default() : overrideDirectory;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // A folder that already exists is no error for create_directories; the second test makes sure
    // that the path really is a folder.
    if (error || !std::filesystem::is_directory(folder, error))
    {
        Log::Warning(Format("The data folder {0} cannot be created ({1}); progress will not be saved",
                            folder.string(), error ? error.message() : "not a folder"));
    }
    return folder;
}

} // namespace fr
