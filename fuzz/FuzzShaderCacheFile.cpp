// The shader cache's file check on arbitrary bytes, without GL. Each input is checked twice: for
// the driver and source its header claims, so that every check up to the binary's own hash is
// reached, and for a driver of its own. A file is either refused with a reason or its binary lies
// whole within it, after the header and the driver's name, and has the hash the header gives.
#include "engine/render/GlProgramFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace
{

void Check(std::string_view bytes, std::string_view driver, std::uint64_t sourceHash)
{
    using namespace fr::GlProgramFile;
    const fr::Result<Binary> binary = Parse(bytes, driver, sourceHash);
    if (!binary)
    {
        if (binary.GetError().empty())
        {
            std::abort(); // a refusal always says why
        }
        return;
    }
    Header header{};
    std::memcpy(&header, bytes.data(), sizeof(header));
    if (binary->offset != sizeof(header) + driver.size() || binary->offset + binary->length != bytes.size() ||
        binary->format != header.binaryFormat ||
        Hash(bytes.data() + binary->offset, binary->length) != header.binaryHash)
    {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    fr::GlProgramFile::Header header{};
    if (bytes.size() >= sizeof(header))
    {
        std::memcpy(&header, bytes.data(), sizeof(header));
        Check(bytes, bytes.substr(sizeof(header), header.driverLength), header.sourceHash);
    }
    Check(bytes, "llvmpipe", 0);
    return 0;
}
