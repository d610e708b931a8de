#pragma once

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
// Empty, with what is wrong in problem, for a file that is damaged, of another version or not
// a replay file at all.
std::optional<RunRecord> Read(std::string_view bytes, std::string& problem);

} // namespace ReplayFile

} // namespace fr
