#pragma once

#include <string>

namespace fr
{

// Draws every piece template alone, from above and behind, into one picture of 10 columns
// (piece kinds in their enumeration order, left to right, top to bottom). False, with a
// message, where nothing can be drawn.
bool WriteContactSheet(const std::string& path, int tileSize);

// Draws the current stage's course as a player first sees it: from behind the start, with its
// fog, sky and the city below. False, with a message, where nothing can be drawn.
bool WriteStageShot(const std::string& path, int width, int height);

} // namespace fr
