#pragma once

#include "content/course/TrackSample.h"

#include <functional>
#include <vector>

namespace fr
{

// Builds a track's centre line from segments: each one runs a given distance over the ground
// while it turns by a constant rate, changes height, banks, widens or narrows along smooth
// profiles. Headings integrate exactly, so a piece's exit lands where its shape says.
class CentreLine
{
public:
    // A profile maps the segment's progress 0..1 to a value.
    using Profile = std::function<float(float)>;

    struct Segment
    {
        float length = 10.0f;
        float turn = 0.0f;   // degrees over the segment, positive to the right
        Profile height;      // height gained since the segment's start (0 at 0); none: level
        Profile roll;        // bank in degrees; none: keep the current bank
        Profile leftWidth;   // none: keep
        Profile rightWidth;  // none: keep
        Profile islandWidth; // none: keep
        bool isGap = false;  // no road on this segment
        int steps = 0;       // samples; 0 picks enough for the segment's shape
    };

    CentreLine(float halfWidth, bool hasWalls);

    CentreLine& Add(const Segment& segment);
    CentreLine& Straight(float length);
    // Arc turning by degrees (negative to the left) along a circle of the given radius.
    CentreLine& Arc(float degrees, float radius);
    CentreLine& SetWalls(bool hasWalls);

    const std::vector<TrackSample>& GetSamples() const { return m_samples; }
    const TrackSample& Back() const { return m_samples.back(); }
    float GetLength() const { return m_samples.back().distance; }
    // The sample frame at a distance, interpolated between neighbours (clamped to the ends).
    TrackSample At(float distance) const;

    // Smooth profiles: level at both ends (smoothstep), eased in (level start, steep end), a
    // ramp from a to b, a hold at a value, and a run of bumps.
    static Profile Smooth(float to);
    static Profile EaseIn(float to);
    static Profile Ramp(float from, float to);
    static Profile Hold(float value);
    static Profile Bumps(int count, float height);

private:
    TrackSample MakeSample(Vec3 position, float yaw, float slope, float roll, float distance) const;

    std::vector<TrackSample> m_samples;
    bool m_hasWalls;
};

} // namespace fr
