/*
 * Hashes bytes and checks a cache file held in memory. Parse goes from the cheapest test to the
 * dearest, and each one relies on those before it.
 */
#include "engine/render/GlProgramFile.h"

#include <cstring>

namespace fr::GlProgramFile
{

std::uint64_t Hash(const void* data, std::size_t size, std::uint64_t hash)
{
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i)
    {
        // The product wraps at 64 bits, as FNV intends. With a size of 0 the seed comes back
        // unchanged.
        hash = (hash ^ bytes[i]) * 1099511628211ull;
    }
    return hash;
}

std::uint64_t Hash(const std::string& text, std::uint64_t hash)
{
    return Hash(text.c_str(), text.size() + 1, hash);
}

Result<Binary> Parse(std::string_view bytes, std::string_view driver, std::uint64_t sourceHash)
{
    Header header{};
    // The size is tested first, so that neither the compare nor the copy below reads past the end.
    if (bytes.size() < sizeof(header) || std::memcmp(bytes.data(), Magic, sizeof(Magic)) != 0)
    {
        return Fail("is not one of the game's shader cache files");
    }
    std::memcpy(&header, bytes.data(), sizeof(header));
    // With lengths of 60 and 10000 the file must have exactly 40 + 60 + 10000 = 10100 bytes, and
    // its binary starts at 100.
    if (bytes.size() != sizeof(header) + std::size_t{header.driverLength} + header.binaryLength)
    {
        return Fail("is cut short or too long");
    }
    const std::string_view written = bytes.substr(sizeof(header), header.driverLength);
    if (written != driver)
    {
        return Fail("was written by another driver (" + std::string(written) + ")");
    }
    if (header.sourceHash != sourceHash)
    {
        return Fail("holds another version of the shader");
    }
    const Binary binary{sizeof(header) + header.driverLength, header.binaryLength, header.binaryFormat};
    if (Hash(bytes.data() + binary.offset, binary.length) != header.binaryHash)
    {
        return Fail("is damaged");
    }
    return binary;
}

} // namespace fr::GlProgramFile
