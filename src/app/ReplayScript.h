#pragma once

#include "engine/core/Result.h"
#include "game/replay/RunRecord.h"

#include <string>

namespace fr
{

// A run's recorded finger as an input script: the title's START and GO, then a press, moves and
// a release wherever the finger changed between physics steps, timed so that each step sees
// what it saw in the run. Played at --fixed-dt of the run's physics step on the run's stage
// with its vehicle chosen, the car drives the run again step for step.
namespace ReplayScript
{

// When the script clicks START and GO.
inline constexpr double c_StartClickTime = 0.20;
inline constexpr double c_GoClickTime = 0.40;

// The game time GO lands at: a click's release comes a frame after its press, and the frame
// after that runs GO's first physics step.
double GoTime(float fixedDelta);
// Fails, saying why, for a run whose physics step --fixed-dt cannot play.
Result<std::string> FromRun(const RunRecord& run);
// One line in the script's format, the position with every digit a float keeps.
std::string PointerLine(double time, const char* action, Vec2 position);
std::string ReleaseLine(double time);

} // namespace ReplayScript

} // namespace fr
