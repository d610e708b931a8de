#pragma once

#include <string>

namespace fr
{

class Engine;

// The game's state as one JSON object, for tools and tests that check a run:
//   screen      "boot", "title", "stageSelect", "garage", "play" or "result"
//   playLevel   the stage being played or shown
//   level       the highest stage reached, as saved
//   money, vehicleNo
//   score, scoreMax, isStart, isGoal, isGameOver   the current run
//   raceTime    seconds since the start button
//   playerPosition  the car's world position [x, y, z]
//   playerUp    the car body's up axis in the world [x, y, z]
//   frame, time the engine's frame count and game time
//   renderScale the share of the display's resolution the last frame was drawn at (1 when
//               nothing is drawn), drawSize the pixels it was drawn in ([0, 0] for none)
namespace StateDump
{

// The screen the player sees now.
std::string CurrentScreen(Engine& engine);
std::string ToJson(Engine& engine);
// Written whole or not at all (AtomicFile); false, with the reason logged and a file that was at
// path left as it was, when it cannot be written.
bool Write(Engine& engine, const std::string& path);

} // namespace StateDump

} // namespace fr
