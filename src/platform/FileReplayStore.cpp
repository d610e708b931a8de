/*
 * Keeps named blobs as files in one folder, with every method checking the name before it is
 * joined to the folder path. Nothing is cached between calls: each one goes to the file system
 * again, and the folder path is the only state. Failures come back as an empty result or false
 * rather than as an exception meant for the caller.
 */
#include "platform/FileReplayStore.h"

#include "engine/core/AtomicFile.h"
#include "engine/core/FileBytes.h"
#include "engine/core/Log.h"
#include "engine/core/StringFormat.h"
#include "platform/web/BrowserStorage.h"

#include <sys/stat.h>

namespace fr
{

FileReplayStore::FileReplayStore(const std::filesystem::path& dataFolder) : m_folder(dataFolder / FolderName)
{
}

std::optional<std::string> FileReplayStore::Read(std::string_view name) const
{
    if (!IsValidName(name))
    {
        Log::Error(
            Format("The replay name \"{0}\" is not a plain file name; nothing is read", std::string(name)));
        return std::nullopt;
    }
    const std::filesystem::path path = m_folder / std::string(name);
    // Two layers of result: an error is logged below, while a file that is simply absent passes
    // through as an empty optional without a log line.
    Result<std::optional<std::string>> bytes = ReadFileBytesIfPresent(path, MaxFileBytes);
    if (!bytes)
    {
        Log::Warning(Format("The replay file {0} cannot be read ({1}); it is ignored", path.string(),
                            bytes.GetError()));
        return std::nullopt;
    }
    return std::move(*bytes);
}

bool FileReplayStore::Write(std::string_view name, std::string_view bytes)
{
    if (!IsValidName(name))
    {
        Log::Error(Format("The replay name \"{0}\" is not a plain file name; nothing is written",
                          std::string(name)));
        return false;
    }
    std::error_code error;
    // The error is not looked at here: without the folder the write below fails, and that is what
    // gets reported.
    std::filesystem::create_directories(m_folder, error);
    const std::filesystem::path path = m_folder / std::string(name);
    if (const Result<void> written = AtomicFile::Write(path, bytes); !written)
    {
        Log::Error("The replay file " + written.GetError() + "; the old one is kept");
        return false;
    }
    BrowserStorage::RequestCopy();
    return true;
}

std::optional<ReplayFileStamp> FileReplayStore::Stamp(std::string_view name) const
{
    struct stat status
    {
    };
    // The order matters: stat runs only for a valid name, and status is read only once stat has
    // filled it. A directory under the name gives no stamp.
    if (!IsValidName(name) || ::stat((m_folder / std::string(name)).c_str(), &status) != 0 ||
        !S_ISREG(status.st_mode))
    {
        return std::nullopt;
    }
    // Seconds are widened to 64 bits before the multiplication; 2 s and 5 ns give 2000000005.
    return ReplayFileStamp{static_cast<std::uint64_t>(status.st_size),
                           static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1'000'000'000 +
                               status.st_mtim.tv_nsec,
                           static_cast<std::uint64_t>(status.st_ino)};
}

std::string FileReplayStore::KeepAside(std::string_view name)
{
    if (!IsValidName(name))
    {
        return std::string();
    }
    const std::filesystem::path path = m_folder / std::string(name);
    std::error_code error;
    std::string kept;
    // Finds a free name so that earlier kept files survive: "run" becomes "run.damaged", or
    // "run.damaged-2" when that exists.
    for (int number = 1; number < 1000; ++number)
    {
        kept = std::string(name) + (number > 1 ? Format(".damaged-{0}", number) : std::string(".damaged"));
        if (!std::filesystem::exists(m_folder / kept, error))
        {
            break;
        }
    }
    // This call sets error afresh, so the test below judges the rename alone; a missing source
    // file also ends there.
    std::filesystem::rename(path, m_folder / kept, error);
    if (error)
    {
        Log::Error(Format("The replay file {0} cannot be moved aside ({1})", path.string(), error.message()));
        return std::string();
    }
    return kept;
}

} // namespace fr
