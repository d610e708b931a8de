/*
 * Opens a path once and puts every question to that one descriptor: its type, its size, then its
 * bytes. ReadFileBytesIfPresent does all the work, and ReadFileBytes only turns its empty value
 * into a failure. The size fstat reports serves as an early refusal and a first buffer size; the
 * reading loop decides the real length and holds the limit again.
 */
#include "engine/core/FileBytes.h"

#include "engine/core/StringFormat.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fr
{
namespace
{

// Each read asks for at most this much more than the file said it held.
constexpr std::size_t GrowthBytes = 1 << 16;

// Closes the descriptor on every way out of the reader. It must be given an open one, and it
// cannot be copied, since two owners would close the same number twice.
class OpenFile
{
public:
    explicit OpenFile(int descriptor) : m_descriptor(descriptor) {}
    ~OpenFile() { ::close(m_descriptor); }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    int Get() const { return m_descriptor; }

private:
    int m_descriptor;
};

const char* NotRegularReason(mode_t mode)
{
    if (S_ISDIR(mode))
    {
        return "it is a folder, not a file";
    }
    if (S_ISFIFO(mode))
    {
        return "it is a pipe, not a regular file";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode))
    {
        return "it is a device, not a regular file";
    }
    if (S_ISSOCK(mode))
    {
        return "it is a socket, not a regular file";
    }
    return "it is not a regular file";
}

Failure CannotOpen(int error)
{
    return Fail(Format("cannot open the file ({0})", std::strerror(error)));
}

Failure TooLarge(std::size_t maxBytes)
{
    return Fail(Format("it is larger than {0} bytes, more than such a file can be",
                       static_cast<long long>(maxBytes)));
}

} // namespace

Result<std::optional<std::string>> ReadFileBytesIfPresent(const std::filesystem::path& path,
                                                          std::size_t maxBytes)
{
    // Non-blocking, so that opening a pipe no one writes returns at once instead of waiting for a
    // writer; the type is then asked of what was opened, so nothing can be swapped in between.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0)
    {
        // Only a missing path counts as absent; any other error, such as a refused permission, is
        // a failure.
        if (errno == ENOENT)
        {
            return std::optional<std::string>();
        }
        return CannotOpen(errno);
    }
    const OpenFile file(descriptor);
    struct stat status
    {
    };
    if (::fstat(file.Get(), &status) != 0)
    {
        return Fail(Format("cannot read the file ({0})", std::strerror(errno)));
    }
    if (!S_ISREG(status.st_mode))
    {
        return Fail(NotRegularReason(status.st_mode));
    }
    if (status.st_size < 0 || static_cast<std::uintmax_t>(status.st_size) > maxBytes)
    {
        return TooLarge(maxBytes);
    }
    // Up to one byte past the limit: the file may grow while it is read.
    std::string bytes(static_cast<std::size_t>(status.st_size) + 1, '\0');
    std::size_t used = 0;
    while (true)
    {
        // A file of 10 bytes gets a buffer of 11: one read fills 10, the next finds the end in the
        // spare byte, and nothing grows. Only a full buffer comes here, and it must gain room,
        // because a read of zero bytes would return 0 and pass for the end.
        if (used == bytes.size())
        {
            // With a limit of 100 the buffer stops at 101, so a 101st byte proves the file too
            // large without reading on.
            if (used > maxBytes)
            {
                break;
            }
            bytes.resize(std::min(used + GrowthBytes, maxBytes + 1));
        }
        const ssize_t count = ::read(file.Get(), bytes.data() + used, bytes.size() - used);
        if (count < 0 && errno == EINTR)
        {
            continue;
        }
        if (count < 0)
        {
            return Fail(Format("cannot read the file ({0})", std::strerror(errno)));
        }
        if (count == 0)
        {
            break;
        }
        used += static_cast<std::size_t>(count);
    }
    if (used > maxBytes)
    {
        return TooLarge(maxBytes);
    }
    // Cuts off the zeros that no read filled.
    bytes.resize(used);
    return std::optional<std::string>(std::move(bytes));
}

Result<std::string> ReadFileBytes(const std::filesystem::path& path, std::size_t maxBytes)
{
    Result<std::optional<std::string>> read = ReadFileBytesIfPresent(path, maxBytes);
    if (!read)
    {
        return Fail(read.GetError());
    }
    // The absent case carries no error number, so ENOENT is named here to give the usual wording.
    if (!read->has_value())
    {
        return CannotOpen(ENOENT);
    }
    return std::move(**read);
}

} // namespace fr
