#pragma once

#include "engine/math/Math.h"

#include <cstddef>
#include <vector>

namespace fr
{

// A car's place along a course's road line (points in the world, entry to goal), followed step by
// step: only a stretch ahead of the last place is searched, so a bridge over the road or the
// other leg of a hairpin never pulls the place across.
class RoadLineFollower
{
public:
    RoadLineFollower() = default;
    explicit RoadLineFollower(std::vector<Vec3> line);

    bool IsEmpty() const { return m_Line.empty(); }
    // Moves the place to the nearest point of the line's segments within reach ahead.
    void Follow(Vec3 position);
    // The point this far along the line from the place (the line's end when it is shorter).
    Vec3 PointAhead(float distance) const;
    // How far along the line's length the place has come, 0..1.
    float GetProgress() const;
    // How far along the line's length its point nearest to point is, 0..1, searching all of it.
    float ProgressOfNearest(Vec3 point) const;

private:
    float ProgressAt(std::size_t segment, float along) const;

    std::vector<Vec3> m_Line;
    // The line's length up to each point.
    std::vector<float> m_LengthTo;
    // Along the segment from point m_Nearest to the next.
    std::size_t m_Nearest = 0;
    float m_Along = 0.0f;
};

} // namespace fr
