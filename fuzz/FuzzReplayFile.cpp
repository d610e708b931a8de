// The replay-file reader on arbitrary bytes, signed with a good checksum so that the header and
// the steps are read: a file is either read whole, as a run of sound numbers, or refused with a
// reason.
#include "game/replay/ReplayFile.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string bytes(fr::ReplayFile::c_Magic);
    bytes.append(reinterpret_cast<const char*>(data), size);
    const std::uint32_t checksum = fr::ReplayFile::Checksum(bytes);
    for (int i = 0; i < 4; ++i)
    {
        bytes.push_back(static_cast<char>((checksum >> (8 * i)) & 0xFFu));
    }
    const fr::Result<fr::RunRecord> run = fr::ReplayFile::Read(bytes);
    if (!run)
    {
        if (run.GetError().empty())
        {
            std::abort();
        }
        return 0;
    }
    const std::size_t poses =
        (run->fingers.size() + fr::RunRecord::c_PoseStride - 1) / fr::RunRecord::c_PoseStride;
    if (run->fingers.size() > fr::ReplayFile::c_MaxSteps || run->poses.size() != poses ||
        !std::isfinite(run->raceTime) || run->stage < 1)
    {
        std::abort();
    }
    // What is read writes back to the same bytes.
    if (fr::ReplayFile::Write(*run) != bytes)
    {
        std::abort();
    }
    return 0;
}
