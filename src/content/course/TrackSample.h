#pragma once

#include "engine/math/Math.h"

#include <vector>

namespace fr
{

// One cross-section of a track's centre line, in the piece's own space. The road reaches
// `leftWidth` units left of the centre and `rightWidth` units right of it along `right`; a fork
// leaves a gap of `islandWidth` units either side of the centre. The span from this sample to
// the next one has no surface when `isGap` is set (the air of a jump).
struct TrackSample
{
    Vec3 position{0.0f};
    Vec3 forward{0.0f, 0.0f, 1.0f};
    Vec3 right{1.0f, 0.0f, 0.0f};
    Vec3 up{0.0f, 1.0f, 0.0f};
    float yaw = 0.0f;      // heading in degrees, positive to the right
    float roll = 0.0f;     // bank in degrees, positive raises the right edge
    float distance = 0.0f; // along the ground from the piece's entry
    float leftWidth = 5.0f;
    float rightWidth = 5.0f;
    float islandWidth = 0.0f;
    bool isGap = false;
    bool hasWalls = false;

    Vec3 Lateral(float offset) const { return position + right * offset; }
};

// The cross-section at a distance along samples, interpolated between neighbours and held at the
// ends.
TrackSample SampleAt(const std::vector<TrackSample>& samples, float distance);

} // namespace fr
