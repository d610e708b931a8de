#pragma once

#include "engine/core/Result.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fr
{

// A file of the shader cache (GlProgramCache): a header, the name of the driver that linked the
// program, then the program's binary. Plain bytes and no GL: a file is checked here before any of
// it reaches the driver.
namespace GlProgramFile
{

inline constexpr char Magic[8] = {'F', 'R', 'G', 'L', 'P', 'R', 'G', '1'};

// What precedes the driver's name and the binary.
struct Header
{
    char magic[8];
    std::uint64_t sourceHash;
    std::uint64_t binaryHash;
    std::uint32_t driverLength;
    std::uint32_t binaryFormat;
    std::uint32_t binaryLength;
    std::uint32_t unused;
};

inline constexpr std::uint64_t HashStart = 14695981039346656037ull;

// FNV-1a: enough to tell a damaged or stale file from a good one; the file is not a secret.
std::uint64_t Hash(const void* data, std::size_t size, std::uint64_t hash = HashStart);
// The terminator too, so that "ab" + "c" and "a" + "bc" differ.
std::uint64_t Hash(const std::string& text, std::uint64_t hash = HashStart);

// Where a file's binary sits in it, and the format the driver gave it in.
struct Binary
{
    std::size_t offset = 0;
    std::uint32_t length = 0;
    std::uint32_t format = 0;
};

// The binary in bytes when they are a whole file that driver wrote for the source sourceHash
// names; otherwise why not, as the end of a sentence that names the file ("is damaged").
Result<Binary> Parse(std::string_view bytes, std::string_view driver, std::uint64_t sourceHash);

} // namespace GlProgramFile

} // namespace fr
