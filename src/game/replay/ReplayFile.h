#pragma once

#include "engine/core/Result.h"
#include "game/replay/RunRecord.h"

#include <optional>
#include <string>
#include <string_view>

namespace fr
{

// The replay file of one run: a magic word and a version, the run's outcome, every physics
// step's finger and pose, and a checksum of all of it. Numbers are little-endian.
namespace ReplayFile
{

inline constexpr std::string_view c_Magic = "FRREPLAY";
inline constexpr std::uint32_t c_Version = 1;
// An hour of physics steps at 50 a second.
inline constexpr std::uint32_t c_MaxSteps = 180000;

std::string Write(const RunRecord& run);
// The checksum that ends a file, of every byte before it.
std::uint32_t Checksum(std::string_view bytes);
// Fails, saying what is wrong, for a file that is damaged, of another version or not a replay
// file at all.
Result<RunRecord> Read(std::string_view bytes);

} // namespace ReplayFile

} // namespace fr
