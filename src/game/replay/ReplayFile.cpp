/*
 * Packs a run into bytes and rebuilds it only when every check passes. The layout is the magic,
 * the version, the header with three counts, the finger changes, the poses and a checksum of all
 * that precedes it. Write and Read must take the fields in the same order, so a change to one
 * needs the same change in the other and a new c_Version. Read goes from the coarse to the fine:
 * magic, version, checksum, header and exact length, then each record.
 */
#include "game/replay/ReplayFile.h"

#include "engine/core/ByteStream.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstring>

namespace fr::ReplayFile
{
namespace
{

using Writer = ByteWriter;
using Reader = ByteReader;

void WriteVec3(Writer& out, Vec3 value)
{
    out.F32(value.x);
    out.F32(value.y);
    out.F32(value.z);
}

Vec3 ReadVec3(Reader& in)
{
    const float x = in.F32();
    const float y = in.F32();
    return {x, y, in.F32()};
}

bool IsFinite(Vec3 value)
{
    return std::isfinite(value.x) && std::isfinite(value.y) && std::isfinite(value.z);
}

// A finger change is its step, a byte and two floats; a pose seven floats.
constexpr std::size_t c_FingerBytes = 4 + 1 + 2 * 4;
constexpr std::size_t c_PoseBytes = 7 * 4;

} // namespace

std::uint32_t Checksum(std::string_view bytes)
{
    // The table of the common reflected CRC-32, built at the first call. Each entry is its index
    // after eight shift steps: 0x80 moves down to 1 in seven, and the eighth turns it into
    // 0xEDB88320. The best times index uses this checksum too, so changing it invalidates both
    // kinds of file.
    static const std::array<std::uint32_t, 256> table = []
    {
        std::array<std::uint32_t, 256> values{};
        for (std::uint32_t i = 0; i < 256; ++i)
        {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k)
            {
                c = (c & 1u) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            }
            values[i] = c;
        }
        return values;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char byte : bytes)
    {
        crc = table[(crc ^ static_cast<unsigned char>(byte)) & 0xFFu] ^ (crc >> 8);
    }
    // Inverting at both ends is part of the CRC-32 convention; empty input gives 0.
    return crc ^ 0xFFFFFFFFu;
}

std::string Write(const RunRecord& run)
{
    Writer out;
    out.Raw(c_Magic);
    out.U32(c_Version);
    out.I32(run.stage);
    out.I32(run.vehicleNo);
    out.F32(run.fixedDelta);
    out.F64(run.startTime);
    out.F32(run.raceTime);
    out.I32(run.coins);
    out.I32(run.coinsMax);
    out.Byte(run.isGoal ? 1 : 0);
    WriteVec3(out, run.finalPosition);
    out.F32(run.screenSize.x);
    out.F32(run.screenSize.y);
    // The finger as the steps where it changed.
    std::vector<std::uint32_t> changes;
    for (std::size_t step = 0; step < run.fingers.size(); ++step)
    {
        // Step 0 is always listed, so a run with any steps has at least one change. Samples A A B
        // B A give the steps 0, 2 and 4.
        if (step == 0 || run.fingers[step] != run.fingers[step - 1])
        {
            changes.push_back(static_cast<std::uint32_t>(step));
        }
    }
    out.U32(static_cast<std::uint32_t>(run.fingers.size()));
    out.U32(static_cast<std::uint32_t>(changes.size()));
    out.U32(static_cast<std::uint32_t>(run.poses.size()));
    for (const std::uint32_t step : changes)
    {
        const FingerSample& finger = run.fingers[step];
        out.U32(step);
        out.Byte(finger.isHeld ? 1 : 0);
        out.F32(finger.position.x);
        out.F32(finger.position.y);
    }
    for (const CarPose& pose : run.poses)
    {
        WriteVec3(out, pose.position);
        out.F32(pose.rotation.w);
        out.F32(pose.rotation.x);
        out.F32(pose.rotation.y);
        out.F32(pose.rotation.z);
    }
    // Must come last: it covers every byte written so far, magic and version included.
    out.U32(Checksum(out.Bytes()));
    return std::move(out.Bytes());
}

Result<RunRecord> Read(std::string_view bytes)
{
    // The 8 leaves room for the version and the checksum, four bytes each, so the cuts at the end
    // of the text below stay in range.
    if (bytes.size() < c_Magic.size() + 8 || bytes.substr(0, c_Magic.size()) != c_Magic)
    {
        return Fail("not a replay file");
    }
    const std::string_view body = bytes.substr(0, bytes.size() - 4);
    Reader in(body.substr(c_Magic.size()));
    // The version first: another version may lay out its checksum differently.
    if (const std::uint32_t version = in.U32(); version != c_Version)
    {
        return Fail("replay version " + std::to_string(version) + ", this game reads version " +
                    std::to_string(c_Version));
    }
    Reader tail(bytes.substr(bytes.size() - 4));
    if (tail.U32() != Checksum(body))
    {
        return Fail("damaged (checksum mismatch)");
    }
    RunRecord run;
    run.stage = in.I32();
    run.vehicleNo = in.I32();
    run.fixedDelta = in.F32();
    run.startTime = in.F64();
    run.raceTime = in.F32();
    run.coins = in.I32();
    run.coinsMax = in.I32();
    // Kept as a byte until the header is tested, so that a value other than 0 or 1 is refused
    // instead of read as false.
    const std::uint8_t goal = in.Byte();
    run.isGoal = goal == 1;
    run.finalPosition = ReadVec3(in);
    run.screenSize.x = in.F32();
    run.screenSize.y = in.F32();
    const std::uint32_t stepCount = in.U32();
    const std::uint32_t changeCount = in.U32();
    const std::uint32_t poseCount = in.U32();
    // The reads above are not tested one by one; IsOk is asked once for all of them, before their
    // values are used.
    const bool isHeaderSound =
        in.IsOk() && goal <= 1 && run.stage >= 1 && run.vehicleNo >= 0 && std::isfinite(run.fixedDelta) &&
        run.fixedDelta > 0.0f && std::isfinite(run.startTime) && std::isfinite(run.raceTime) &&
        run.raceTime >= 0.0f && run.coins >= 0 && run.coinsMax >= 0 && IsFinite(run.finalPosition) &&
        std::isfinite(run.screenSize.x) && std::isfinite(run.screenSize.y) && run.screenSize.x > 0.0f &&
        run.screenSize.y > 0.0f;
    // Rounded up, as a last, partly filled stride has a pose too: with a stride of 5, 11 steps
    // would need (11 + 4) / 5 = 3 poses.
    const std::uint32_t posesNeeded = (stepCount + RunRecord::c_PoseStride - 1) / RunRecord::c_PoseStride;
    // The counts must account for the remaining bytes exactly, with nothing missing or left over:
    // 2 changes and 3 poses take 2 * 13 + 3 * 28 = 110 bytes. This comes before the counts size
    // any memory.
    if (!isHeaderSound || stepCount > c_MaxSteps || changeCount > stepCount ||
        (stepCount > 0) != (changeCount > 0) || poseCount != posesNeeded ||
        in.Left() != changeCount * c_FingerBytes + poseCount * c_PoseBytes)
    {
        return Fail("damaged (its header does not describe a run)");
    }
    run.fingers.reserve(stepCount);
    FingerSample finger;
    for (std::uint32_t i = 0; i < changeCount; ++i)
    {
        const std::uint32_t step = in.U32();
        // Changes come in step order, the first at step 0.
        if ((i == 0 ? step != 0 : step < run.fingers.size()) || step >= stepCount)
        {
            return Fail("damaged (its finger changes are out of order)");
        }
        // Fills the steps since the last change with the sample that held through them. With
        // changes A at 0 and B at 2, the list grows from A to A A and then to A A B; its size is
        // then the lowest step the next change may name.
        run.fingers.resize(step, finger);
        const std::uint8_t held = in.Byte();
        // Braces evaluate their parts from left to right, so x is read before y; the arguments of
        // an ordinary call would not promise that.
        const FingerSample changed{held == 1, {in.F32(), in.F32()}};
        // Each change is a sound sample that differs from the one before, as the game writes them.
        if (held > 1 || !std::isfinite(changed.position.x) || !std::isfinite(changed.position.y) ||
            (i > 0 && changed == finger))
        {
            return Fail("damaged (a finger change is not one)");
        }
        finger = changed;
        run.fingers.push_back(finger);
    }
    // The last change holds to the end of the run; a run without steps stays empty.
    run.fingers.resize(stepCount, finger);
    run.poses.resize(poseCount);
    for (CarPose& pose : run.poses)
    {
        pose.position = ReadVec3(in);
        pose.rotation.w = in.F32();
        pose.rotation.x = in.F32();
        pose.rotation.y = in.F32();
        pose.rotation.z = in.F32();
        // One bad pose refuses the whole file, so a caller gets a complete run or an error.
        if (!IsFinite(pose.position) || !std::isfinite(pose.rotation.w) || !std::isfinite(pose.rotation.x) ||
            !std::isfinite(pose.rotation.y) || !std::isfinite(pose.rotation.z))
        {
            return Fail("damaged (a pose is not a place)");
        }
    }
    return run;
}

} // namespace fr::ReplayFile
