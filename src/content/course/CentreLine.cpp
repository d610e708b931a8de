/*
 * Turns a chain of segments into a list of track samples, each with a position, a forward, right
 * and up frame, road widths and flags. Add does the work: it starts from the last sample, walks
 * the segment in steps and appends one sample a step, while Straight and Arc fill in a segment for
 * it. Bank and widths without a profile carry over from the last sample, so the order of calls
 * shapes the track.
 */
#include "content/course/CentreLine.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace fr
{
namespace
{

constexpr double c_DegToRad = std::numbers::pi / 180.0;

float SmoothStep(float t)
{
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// Takes the largest count that the segment's features ask for. A 90 degree turn over a length of
// 20 gives 15 steps from the angle and 5 from the length, so 15; a plain straight needs just 1.
int StepsFor(const CentreLine::Segment& segment)
{
    if (segment.steps > 0)
    {
        return segment.steps;
    }
    const float length = segment.length;
    int steps = 1;
    if (segment.turn != 0.0f)
    {
        steps = std::max({steps, static_cast<int>(std::ceil(std::abs(segment.turn) / 6.0f)),
                          static_cast<int>(std::ceil(length / 4.0f))});
    }
    if (segment.height)
    {
        steps = std::max(steps, static_cast<int>(std::ceil(length / 2.5f)));
    }
    if (segment.roll)
    {
        steps = std::max(steps, static_cast<int>(std::ceil(length / 3.5f)));
    }
    if (segment.leftWidth || segment.rightWidth || segment.islandWidth)
    {
        steps = std::max(steps, static_cast<int>(std::ceil(length / 4.0f)));
    }
    return steps;
}

} // namespace

// The list starts with one sample at the origin, heading along +z, so Add, Back and GetLength can
// rely on a last element.
CentreLine::CentreLine(float halfWidth, bool hasWalls) : m_hasWalls(hasWalls)
{
    TrackSample entry = MakeSample(Vec3{0.0f}, 0.0f, 0.0f, 0.0f, 0.0f);
    entry.leftWidth = halfWidth;
    entry.rightWidth = halfWidth;
    m_samples.push_back(entry);
}

CentreLine& CentreLine::SetWalls(bool hasWalls)
{
    m_hasWalls = hasWalls;
    return *this;
}

// The segment's length has to be above zero, since both the curvature and the slope divide by it.
CentreLine& CentreLine::Add(const Segment& segment)
{
    // A copy, because push_back below may move the vector's storage. The flags of the stored
    // sample are then rewritten: they describe the road that leaves a sample, which is known once
    // the next segment arrives.
    const TrackSample start = m_samples.back();
    m_samples.back().isGap = segment.isGap;
    m_samples.back().hasWalls = m_hasWalls && !segment.isGap;

    const int steps = StepsFor(segment);
    const double length = segment.length;
    const double turn = segment.turn * c_DegToRad;
    const double yaw0 = start.yaw * c_DegToRad;
    const auto height = [&segment](float t)
    {
        return segment.height ? segment.height(t) : 0.0f;
    };
    for (int i = 1; i <= steps; ++i)
    {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        double dx = 0.0;
        double dz = 0.0;
        // Without a turn the curvature below would be zero and the division by it would fail.
        if (std::abs(turn) < 1e-9)
        {
            dx = std::sin(yaw0) * length * t;
            dz = std::cos(yaw0) * length * t;
        }
        else
        {
            // Integrates the heading along an arc of curvature k, so step count does not affect
            // where the segment ends. From yaw 0, a 90 degree turn ends one radius (1 / k) ahead
            // and one to the right.
            const double k = turn / length;
            dx = (std::cos(yaw0) - std::cos(yaw0 + turn * t)) / k;
            dz = (std::sin(yaw0 + turn * t) - std::sin(yaw0)) / k;
        }
        const Vec3 position{start.position.x + static_cast<float>(dx), start.position.y + height(t),
                            start.position.z + static_cast<float>(dz)};
        // Slope from the height profile; level at the ends of smooth profiles.
        constexpr float e = 1e-3f;
        // A difference across both sides of t, cut to one side at the ends: at t = 1 it runs from
        // 0.999 to 1. Dividing by the length turns change per progress into rise per distance.
        const float t0 = std::max(t - e, 0.0f);
        const float t1 = std::min(t + e, 1.0f);
        const float slope = (height(t1) - height(t0)) / ((t1 - t0) * static_cast<float>(length));
        const float roll = segment.roll ? segment.roll(t) : start.roll;
        TrackSample sample = MakeSample(position, start.yaw + segment.turn * t, slope, roll,
                                        start.distance + static_cast<float>(length) * t);
        sample.leftWidth = segment.leftWidth ? segment.leftWidth(t) : start.leftWidth;
        sample.rightWidth = segment.rightWidth ? segment.rightWidth(t) : start.rightWidth;
        sample.islandWidth = segment.islandWidth ? segment.islandWidth(t) : start.islandWidth;
        // The last sample is not a gap, so the road resumes there unless the next segment marks it
        // again.
        sample.isGap = i < steps && segment.isGap;
        sample.hasWalls = m_hasWalls && !sample.isGap;
        m_samples.push_back(sample);
    }
    return *this;
}

CentreLine& CentreLine::Straight(float length)
{
    Segment segment;
    segment.length = length;
    return Add(segment);
}

CentreLine& CentreLine::Arc(float degrees, float radius)
{
    Segment segment;
    segment.length = radius * std::abs(degrees) * static_cast<float>(c_DegToRad);
    segment.turn = degrees;
    return Add(segment);
}

// Yaw gives level forward and right axes, slope tilts forward, and roll then turns right about
// forward. A positive roll raises the right side.
TrackSample CentreLine::MakeSample(Vec3 position, float yaw, float slope, float roll, float distance) const
{
    TrackSample sample;
    const float yawRad = static_cast<float>(yaw * c_DegToRad);
    const float rollRad = static_cast<float>(roll * c_DegToRad);
    const Vec3 flatForward{std::sin(yawRad), 0.0f, std::cos(yawRad)};
    const Vec3 flatRight{std::cos(yawRad), 0.0f, -std::sin(yawRad)};
    sample.position = position;
    sample.forward = glm::normalize(flatForward + Vec3{0.0f, slope, 0.0f});
    const Vec3 levelUp = glm::cross(sample.forward, flatRight);
    sample.right = glm::normalize(flatRight * std::cos(rollRad) + levelUp * std::sin(rollRad));
    sample.up = glm::normalize(glm::cross(sample.forward, sample.right));
    sample.yaw = yaw;
    sample.roll = roll;
    sample.distance = distance;
    sample.hasWalls = m_hasWalls;
    return sample;
}

TrackSample CentreLine::At(float distance) const
{
    return SampleAt(m_samples, distance);
}

CentreLine::Profile CentreLine::Smooth(float to)
{
    return [to](float t)
    {
        return to * SmoothStep(t);
    };
}

// The slope grows with t and reaches 2 * to per unit of progress at the end.
CentreLine::Profile CentreLine::EaseIn(float to)
{
    return [to](float t)
    {
        return to * t * t;
    };
}

CentreLine::Profile CentreLine::Ramp(float from, float to)
{
    return [from, to](float t)
    {
        return from + (to - from) * SmoothStep(t);
    };
}

CentreLine::Profile CentreLine::Hold(float value)
{
    return [value](float)
    {
        return value;
    };
}

// The squared sine keeps the value from changing sign between bumps. A count of 3 peaks at t =
// 1/6, 1/2 and 5/6 and returns to 0 at both ends.
CentreLine::Profile CentreLine::Bumps(int count, float height)
{
    return [count, height](float t)
    {
        const float s = std::sin(std::numbers::pi_v<float> * static_cast<float>(count) * t);
        return height * s * s;
    };
}

} // namespace fr
