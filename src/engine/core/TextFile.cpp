/*
 * Loads a whole file into a string, or returns a Failure saying why not. It opens the file,
 * refuses a folder, reads in pieces up to a cap, and then tells a read error from an oversized
 * file.
 */
#include "engine/core/TextFile.h"

#include "engine/core/StringFormat.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sys/stat.h>

namespace fr
{

Result<std::string> ReadTextFile(const std::string& path, std::size_t maxBytes)
{
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (file == nullptr)
    {
        return Fail(Format("cannot open the file ({0})", std::strerror(errno)));
    }
    struct stat status
    {
    };
    if (fstat(fileno(file.get()), &status) == 0 && S_ISDIR(status.st_mode))
    {
        return Fail("it is a folder, not a file");
    }
    // Read in pieces up to one byte past the limit: the size a device or pipe reports says nothing.
    std::string read;
    char buffer[1 << 16];
    // A file of exactly maxBytes passes, and the text held stays within maxBytes plus one buffer
    // of 65536 bytes.
    while (read.size() <= maxBytes)
    {
        const std::size_t count = std::fread(buffer, 1, sizeof buffer, file.get());
        read.append(buffer, count);
        // A short count means the end or an error; ferror below decides which.
        if (count < sizeof buffer)
        {
            break;
        }
    }
    if (std::ferror(file.get()) != 0)
    {
        return Fail(Format("cannot read the file ({0})", std::strerror(errno)));
    }
    if (read.size() > maxBytes)
    {
        return Fail(Format("it is larger than {0} bytes, more than such a file can be",
                           static_cast<long long>(maxBytes)));
    }
    return read;
}

} // namespace fr
