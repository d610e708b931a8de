#pragma once

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <system_error>

namespace fr::test
{

// Paths that name something other than a regular file, as a wrong path or a swapped file may:
// every reader of the game must refuse them without waiting on them or reading without end.
struct SpecialFile
{
    const char* name;
    // Makes the thing at path; false when this machine cannot.
    bool (*make)(const std::filesystem::path& path);
    // What the reader says of it.
    const char* reason;
    // A write of the file replaces it (a pipe nobody reads); a link keeps naming its device,
    // which takes the bytes.
    bool isReplacedByAWrite;
};

// A named pipe that no one writes: opening it to read waits for a writer unless told not to.
inline bool MakePipe(const std::filesystem::path& path)
{
    return ::mkfifo(path.c_str(), 0600) == 0;
}

// A link to a device that never ends.
inline bool MakeEndlessDevice(const std::filesystem::path& path)
{
    std::error_code error;
    std::filesystem::create_symlink("/dev/zero", path, error);
    return !error;
}

inline constexpr SpecialFile c_SpecialFiles[] = {
    {"a pipe", MakePipe, "it is a pipe, not a regular file", true},
    {"a link to /dev/zero", MakeEndlessDevice, "it is a device, not a regular file", false},
};

} // namespace fr::test
