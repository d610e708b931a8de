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
    explicit RoadLineFollower(std::vector<Vec3> line) : m_Line(std::move(line)) {}

    bool IsEmpty() const { return m_Line.empty(); }
    // Moves the place to the nearest point of the line's segments within reach ahead.
    void Follow(Vec3 position);
    // The point this far along the line from the place (the line's end when it is shorter).
    Vec3 PointAhead(float distance) const;
    // How far along the line's points the place has come, 0..1.
    float GetProgress() const;

private:
    std::vector<Vec3> m_Line;
    // Along the segment from point m_Nearest to the next.
    std::size_t m_Nearest = 0;
    float m_Along = 0.0f;
};

} // namespace fr
