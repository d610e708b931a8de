#pragma once

#include "content/course/TrackPieceShape.h"

#include <vector>

namespace fr
{

namespace RacingLine
{

// The line a driver takes through one piece, entry to exit, in the piece's own space, a point
// every two units: along the centre, moved across to where the coins lie, which is where a fork's
// lane and a barrier's gap are (the leftmost coin where several share a distance).
std::vector<Vec3> OfPiece(const TrackPieceShape& shape);

} // namespace RacingLine

} // namespace fr
