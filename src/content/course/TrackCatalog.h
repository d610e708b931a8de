#pragma once

#include "content/course/TrackPieceShape.h"

namespace fr
{

// The shapes of all 98 piece kinds, made by the track kit. Every piece starts at the origin facing
// +z and ends level; bends never need more steering than a car has at full lock, slopes stay
// gentle enough for a car that only steers, and anything that crosses a road climbs over it.
namespace TrackCatalog
{

TrackPieceShape Make(EnCourseParts kind);

} // namespace TrackCatalog

} // namespace fr
