#include "engine/core/AtomicFile.h"

#include "engine/core/StringFormat.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace fr::AtomicFile
{
namespace
{

// Two writers never share a temporary file: each name is new to this process (threads included),
// and O_EXCL refuses one that another process has made.
std::atomic<unsigned> s_nextNumber{0};

// Only what an earlier process of the same number left behind can be in the way.
constexpr int MaxNameTries = 100;

Failure CannotWrite(const std::filesystem::path& path, int error)
{
    return Fail(Format("{0} cannot be written ({1})", path.string(), std::strerror(error)));
}

// 0 once every byte is written, the reason otherwise.
int WriteAll(int descriptor, std::string_view bytes)
{
    while (!bytes.empty())
    {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
        {
            continue;
        }
        if (written <= 0)
        {
            return written < 0 ? errno : EIO;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

// 0, or the reason closing failed. Linux has closed the file even when interrupted.
int Close(int descriptor)
{
    return ::close(descriptor) == 0 || errno == EINTR ? 0 : errno;
}

// A device or a pipe that is read: written as it is. A named pipe that nobody reads (one left
// where a file belongs) gives no answer, and is replaced like a file: opening it to write would
// wait for a reader for ever.
std::optional<Result<void>> WriteInPlace(const std::filesystem::path& path, std::string_view bytes)
{
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0)
    {
        if (errno == ENXIO)
        {
            return std::nullopt;
        }
        return CannotWrite(path, errno);
    }
    // Opened; from here a slow reader is waited for.
    ::fcntl(descriptor, F_SETFL, ::fcntl(descriptor, F_GETFL) & ~O_NONBLOCK);
    const int writeError = WriteAll(descriptor, bytes);
    const int closeError = Close(descriptor);
    if (writeError != 0 || closeError != 0)
    {
        return CannotWrite(path, writeError != 0 ? writeError : closeError);
    }
    return Result<void>{};
}

// The rename itself reaches the disk once the folder is flushed. Some file systems cannot flush
// a folder; the file is whole either way.
void SyncFolder(const std::filesystem::path& folder)
{
    const int descriptor = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0)
    {
        ::fsync(descriptor);
        ::close(descriptor);
    }
}

} // namespace

Result<void> Write(const std::filesystem::path& path, std::string_view bytes)
{
    struct stat old
    {
    };
    const bool isThere = ::stat(path.c_str(), &old) == 0;
    if (isThere && S_ISDIR(old.st_mode))
    {
        return CannotWrite(path, EISDIR);
    }
    if (isThere && !S_ISREG(old.st_mode))
    {
        if (std::optional<Result<void>> written = WriteInPlace(path, bytes))
        {
            return std::move(*written);
        }
    }
    std::filesystem::path target = path;
    std::error_code error;
    if (isThere && std::filesystem::is_symlink(path, error))
    {
        if (std::filesystem::path named = std::filesystem::canonical(path, error); !error)
        {
            target = std::move(named);
        }
    }

    const std::string prefix = target.string() + "." + std::to_string(::getpid()) + "-";
    std::string temporary;
    int descriptor = -1;
    for (int i = 0; i < MaxNameTries && descriptor < 0; ++i)
    {
        temporary = prefix + std::to_string(s_nextNumber++) + ".tmp";
        descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor < 0 && errno != EEXIST)
        {
            break;
        }
    }
    if (descriptor < 0)
    {
        return CannotWrite(path, errno);
    }
    if (isThere)
    {
        ::fchmod(descriptor, old.st_mode & 07777);
    }
    int writeError = WriteAll(descriptor, bytes);
    // A file system that cannot flush (EINVAL) has nothing to wait for.
    if (writeError == 0 && ::fsync(descriptor) != 0 && errno != EINVAL)
    {
        writeError = errno;
    }
    const int closeError = Close(descriptor);
    if (writeError != 0 || closeError != 0)
    {
        ::unlink(temporary.c_str());
        return CannotWrite(path, writeError != 0 ? writeError : closeError);
    }
    if (::rename(temporary.c_str(), target.c_str()) != 0)
    {
        const int renameError = errno;
        ::unlink(temporary.c_str());
        return Fail(Format("{0} cannot be replaced ({1})", path.string(), std::strerror(renameError)));
    }
    SyncFolder(target.parent_path());
    return {};
}

} // namespace fr::AtomicFile
