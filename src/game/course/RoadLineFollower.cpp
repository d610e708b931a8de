/*
 * Keeps a place on a line as a segment index and a fraction along that segment, moved by Follow
 * and read by PointAhead and GetProgress. Running lengths summed once in the constructor let
 * ProgressAt turn such a pair into a share of the whole line. ProgressOfNearest searches from the
 * start and leaves the place alone.
 */
#include "game/course/RoadLineFollower.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace fr
{
namespace
{

// How far along the line, from the last place on it, the next place is searched for.
constexpr float c_SearchDistance = 40.0f;

} // namespace

RoadLineFollower::RoadLineFollower(std::vector<Vec3> line) : m_Line(std::move(line))
{
    m_LengthTo.reserve(m_Line.size());
    float length = 0.0f;
    for (std::size_t i = 0; i < m_Line.size(); ++i)
    {
        // For points 3 and then 4 apart, the entries are 0, 3 and 7.
        length += i > 0 ? Length(m_Line[i] - m_Line[i - 1]) : 0.0f;
        m_LengthTo.push_back(length);
    }
}

void RoadLineFollower::Follow(Vec3 position)
{
    // The nearest point on the line's segments, not just its points: a straight is one long segment.
    float best = std::numeric_limits<float>::max();
    float searched = 0.0f;
    // The search starts at the current segment, so the place can slip back within it but not to an
    // earlier one.
    const std::size_t from = m_Nearest;
    for (std::size_t i = from; i + 1 < m_Line.size() && searched < c_SearchDistance; ++i)
    {
        const Vec3 a = m_Line[i];
        const Vec3 segment = m_Line[i + 1] - a;
        const float length2 = glm::dot(segment, segment);
        // Projects the position onto the segment and holds it between the ends: 4 along a segment
        // of 10 gives 40 / 100 = 0.4. A zero-length segment takes its start point, which avoids
        // dividing by zero.
        const float t =
            length2 > 0.0f ? std::clamp(glm::dot(position - a, segment) / length2, 0.0f, 1.0f) : 0.0f;
        const float distance = Length(a + segment * t - position);
        if (distance < best)
        {
            best = distance;
            m_Nearest = i;
            m_Along = t;
        }
        // The first segment counts only from the place just found on it: 30 long at 0.5 adds 15. A
        // segment begun before the limit is still tested in full.
        searched += std::sqrt(length2) * (i == from ? 1.0f - m_Along : 1.0f);
    }
}

Vec3 RoadLineFollower::PointAhead(float distance) const
{
    if (m_Line.empty())
    {
        return Vec3(0.0f);
    }
    std::size_t i = m_Nearest;
    float t = m_Along;
    while (i + 1 < m_Line.size())
    {
        const Vec3 segment = m_Line[i + 1] - m_Line[i];
        const float left = Length(segment) * (1.0f - t);
        // With 0.4 of a segment of 10 behind, 6 are left; a distance of 3 gives 0.4 + 0.6 * 3 / 6
        // = 0.7. The test for left above zero protects the division.
        if (distance <= left && left > 0.0f)
        {
            return m_Line[i] + segment * (t + (1.0f - t) * distance / left);
        }
        distance -= left;
        ++i;
        t = 0.0f;
    }
    return m_Line.back();
}

float RoadLineFollower::GetProgress() const
{
    return ProgressAt(m_Nearest, m_Along);
}

float RoadLineFollower::ProgressOfNearest(Vec3 point) const
{
    float best = std::numeric_limits<float>::max();
    float progress = 0.0f;
    for (std::size_t i = 0; i + 1 < m_Line.size(); ++i)
    {
        const Vec3 segment = m_Line[i + 1] - m_Line[i];
        const float length2 = glm::dot(segment, segment);
        const float t =
            length2 > 0.0f ? std::clamp(glm::dot(point - m_Line[i], segment) / length2, 0.0f, 1.0f) : 0.0f;
        if (const float distance = Length(m_Line[i] + segment * t - point); distance < best)
        {
            best = distance;
            progress = ProgressAt(i, t);
        }
    }
    return progress;
}

float RoadLineFollower::ProgressAt(std::size_t segment, float along) const
{
    if (m_LengthTo.size() < 2 || m_LengthTo.back() <= 0.0f)
    {
        return 0.0f;
    }
    // The last point has no segment after it and counts with length 0. For lengths 0, 3, 7,
    // halfway along segment 1 is (3 + 2) / 7, about 0.71.
    const float length =
        segment + 1 < m_LengthTo.size() ? m_LengthTo[segment + 1] - m_LengthTo[segment] : 0.0f;
    return std::clamp((m_LengthTo[segment] + length * along) / m_LengthTo.back(), 0.0f, 1.0f);
}

} // namespace fr
