/*
 * Answers two geometric questions about a piece from its samples alone, without reading its
 * meshes. IsOnRoad finds the span whose stretch of road and air lies nearest to the point and lets
 * that span decide; LowestSurface scans the edges of the cross-sections.
 */
#include "content/course/TrackPieceShape.h"

#include <algorithm>
#include <limits>

namespace fr
{

bool TrackPieceShape::IsOnRoad(Vec3 point, float maxHeight) const
{
    // The span nearest the point, then the point in that span's cross-section.
    float bestDistance = std::numeric_limits<float>::max();
    bool isOnRoad = false;
    for (std::size_t k = 0; k + 1 < samples.size(); ++k)
    {
        const TrackSample& a = samples[k];
        const TrackSample& b = samples[k + 1];
        const Vec3 span = b.position - a.position;
        const float spanLength = glm::length(span);
        const float projected = spanLength > 0.0f ? glm::dot(point - a.position, span) / spanLength : 0.0f;
        const float t = spanLength > 0.0f ? std::clamp(projected / spanLength, 0.0f, 1.0f) : 0.0f;
        const Vec3 centre = a.position + span * t;
        const Vec3 right = glm::normalize(Lerp(a.right, b.right, t));
        const Vec3 up = glm::normalize(Lerp(a.up, b.up, t));
        const Vec3 offset = point - centre;
        const float lateral = glm::dot(offset, right);
        const float height = glm::dot(offset, up);
        // Units past either end of the span: with a span of 10 and a projection of 12, t is held
        // at 1 and along is 2.
        const float along = std::max(-projected, 0.0f) + std::max(projected - spanLength, 0.0f);
        const float leftWidth = Lerp(a.leftWidth, b.leftWidth, t);
        const float rightWidth = Lerp(a.rightWidth, b.rightWidth, t);
        const float distance = along + std::max(height - maxHeight, 0.0f) + std::max(-height, 0.0f) +
                               std::max(lateral - rightWidth, 0.0f) + std::max(-leftWidth - lateral, 0.0f);
        // A point within a span's limits has distance 0, and on a tie the earlier span keeps its
        // verdict.
        if (distance >= bestDistance)
        {
            continue;
        }
        bestDistance = distance;
        const float island = a.isGap ? 0.0f : Lerp(a.islandWidth, b.islandWidth, t);
        // On the outside of a bend a point can lie just past one span's end and just before the
        // next one's start; the 0.05 lets such narrow wedges count as road.
        isOnRoad = along < 0.05f && lateral >= -leftWidth && lateral <= rightWidth &&
                   std::abs(lateral) >= island && height >= 0.2f && height <= maxHeight;
    }
    return isOnRoad;
}

float TrackPieceShape::LowestSurface() const
{
    float lowest = std::numeric_limits<float>::max();
    for (const TrackSample& sample : samples)
    {
        // A banked road is lowest at one of its edges, so both are tried. Without samples the
        // result is the largest float.
        lowest = std::min({lowest, sample.Lateral(-sample.leftWidth).y, sample.Lateral(sample.rightWidth).y});
    }
    return lowest;
}

} // namespace fr
