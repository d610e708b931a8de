/*
 * Finds a cross-section at any distance by blending the two stored samples around it. The list
 * must not be empty and must be sorted by ascending distance, since its ends are read directly and
 * the rest is a binary search.
 */
#include "content/course/TrackSample.h"

#include <algorithm>

namespace fr
{

TrackSample SampleAt(const std::vector<TrackSample>& samples, float distance)
{
    if (distance <= samples.front().distance)
    {
        return samples.front();
    }
    if (distance >= samples.back().distance)
    {
        return samples.back();
    }
    const auto next = std::upper_bound(samples.begin(), samples.end(), distance,
                                       [](float d, const TrackSample& s) { return d < s.distance; });
    // The early returns guarantee a sample on both sides. With samples at 0, 10 and 20, a distance
    // of 12.5 gives a at 10, b at 20 and t = 0.25.
    const TrackSample& b = *next;
    const TrackSample& a = *(next - 1);
    const float t = (distance - a.distance) / std::max(b.distance - a.distance, 1e-6f);
    // Starting from a copy keeps a's isGap and hasWalls, which describe the span that begins at a.
    TrackSample sample = a;
    sample.position = Lerp(a.position, b.position, t);
    sample.forward = glm::normalize(Lerp(a.forward, b.forward, t));
    sample.right = glm::normalize(Lerp(a.right, b.right, t));
    sample.up = glm::normalize(glm::cross(sample.forward, sample.right));
    sample.yaw = Lerp(a.yaw, b.yaw, t);
    sample.roll = Lerp(a.roll, b.roll, t);
    sample.distance = distance;
    sample.leftWidth = Lerp(a.leftWidth, b.leftWidth, t);
    sample.rightWidth = Lerp(a.rightWidth, b.rightWidth, t);
    sample.islandWidth = Lerp(a.islandWidth, b.islandWidth, t);
    return sample;
}

} // namespace fr
