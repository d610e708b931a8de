/*
 * Turns a list of cross-sections into road, guide rail and wall geometry. The samples are first
 * split into runs of connected spans; each run is then swept by writing one row of vertices per
 * sample and joining neighbouring rows with quads. Road and Guides break at gaps and split in two
 * around an island, while Walls follows the samples' wall flag. The three sweeps share no state
 * and append to the meshes they are given, so they can run in any order.
 */
#include "content/course/TrackSweep.h"

#include "content/course/TrackMeshBuilder.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>

namespace fr
{
namespace
{

// Runs of samples joined by road: [first, last] with no gap span between them.
struct Run
{
    // Both indices are inclusive and last is at least first + 1, so a run has one span or more.
    std::size_t first = 0;
    std::size_t last = 0;
};

// Span k joins samples k and k + 1, so the last sample is never asked about. With six samples and
// only span 2 refused, the runs are [0,2] and [3,5]: the first stops at sample 2, k steps over the
// refused span, and the second starts at sample 3. Fewer than two samples give no runs.
std::vector<Run> FindRuns(const std::vector<TrackSample>& samples,
                          const std::function<bool(std::size_t)>& isSpan)
{
    std::vector<Run> runs;
    std::size_t k = 0;
    while (k + 1 < samples.size())
    {
        if (!isSpan(k))
        {
            ++k;
            continue;
        }
        Run run{k, k + 1};
        while (run.last + 1 < samples.size() && isSpan(run.last))
        {
            ++run.last;
        }
        runs.push_back(run);
        // The next search starts at the run's last sample, whose span was refused or does not
        // exist.
        k = run.last;
    }
    return runs;
}

std::vector<Run> RoadRuns(const std::vector<TrackSample>& samples)
{
    return FindRuns(samples, [&samples](std::size_t k) { return !samples[k].isGap; });
}

// One lane of road across a sample: lateral offsets from its left side to its right side.
struct Strip
{
    // The edges are functions rather than numbers because they are evaluated again at each sample,
    // which lets a lane widen or narrow along the run.
    float (*from)(const TrackSample&);
    float (*to)(const TrackSample&);
    bool isLeftOpen; // the left side is an outer edge (walls) or an island edge
    bool isRightOpen;
};

float LeftEdge(const TrackSample& s)
{
    return -s.leftWidth;
}
float RightEdge(const TrackSample& s)
{
    return s.rightWidth;
}
float IslandLeft(const TrackSample& s)
{
    return -s.islandWidth;
}
float IslandRight(const TrackSample& s)
{
    return s.islandWidth;
}

std::vector<Strip> StripsOf(const std::vector<TrackSample>& samples, const Run& run)
{
    // One sample with an island splits the whole run into two lanes, so the number of columns
    // stays the same from row to row. Where islandWidth is 0 the two lanes meet at the centre
    // line. The + 1 is needed because last is inclusive and any_of stops before its end.
    const bool hasIsland = std::any_of(samples.begin() + static_cast<std::ptrdiff_t>(run.first),
                                       samples.begin() + static_cast<std::ptrdiff_t>(run.last) + 1,
                                       [](const TrackSample& s) { return s.islandWidth > 0.0f; });
    if (!hasIsland)
    {
        return {{&LeftEdge, &RightEdge, true, true}};
    }
    return {{&LeftEdge, &IslandLeft, true, true}, {&IslandRight, &RightEdge, true, true}};
}

} // namespace

namespace TrackSweep
{

void Road(const std::vector<TrackSample>& samples, const TrackStyle& style, TrackMeshData& mesh,
          TrackColliderData& collider)
{
    TrackMeshBuilder builder(mesh, &collider);
    for (const Run& run : RoadRuns(samples))
    {
        for (const Strip& strip : StripsOf(samples, run))
        {
            // Columns: top left edge, left band, middle, right band, right edge, left side top and
            // bottom, right side top and bottom, bottom left and right.
            std::vector<std::array<std::uint32_t, 11>> rows;
            // Edge positions are written several times, since each face needs its own normal and
            // colour for the road's corners to look sharp. The returned indices are stored because
            // end caps add vertices between rows, so a row's place in the mesh cannot be worked
            // out from its number.
            for (std::size_t k = run.first; k <= run.last; ++k)
            {
                const TrackSample& s = samples[k];
                const float a = strip.from(s);
                const float b = strip.to(s);
                // The cap of a quarter keeps the columns in order on a narrow lane. A lane 14 wide
                // gets the full 0.9 band, while one 2 wide gets 0.5, which puts the inner columns
                // at 0.5 and 1.5 with the middle at 1.
                const float band = std::min(style.edgeBand, (b - a) * 0.25f);
                const Vec3 down = -s.up * style.thickness;
                const Vec3 pa = s.Lateral(a);
                const Vec3 pb = s.Lateral(b);
                rows.push_back({builder.Vertex(pa, s.up, style.roadEdge),
                                builder.Vertex(s.Lateral(a + band), s.up, style.roadInner),
                                builder.Vertex(s.Lateral((a + b) * 0.5f), s.up, style.roadCentre),
                                builder.Vertex(s.Lateral(b - band), s.up, style.roadInner),
                                builder.Vertex(pb, s.up, style.roadEdge),
                                builder.Vertex(pa, -s.right, style.roadSide),
                                builder.Vertex(pa + down, -s.right, style.roadBottom),
                                builder.Vertex(pb, s.right, style.roadSide),
                                builder.Vertex(pb + down, s.right, style.roadBottom),
                                builder.Vertex(pa + down, -s.up, style.roadBottom),
                                builder.Vertex(pb + down, -s.up, style.roadBottom)});
                // Closes the cut face where road begins again after a gap; the check below does
                // the same where it stops before one. The first and last samples of the piece get
                // no cap. For runs [0,2] and [3,5] of six samples, caps appear at samples 2 and 3
                // only.
                if (k == run.first && k > 0)
                {
                    builder.FlatQuad(pa, pb, pb + down, pa + down, -s.forward, style.roadSide, false);
                }
                if (k == run.last && k + 1 < samples.size())
                {
                    builder.FlatQuad(pa, pb, pb + down, pa + down, s.forward, style.roadSide, false);
                }
            }
            for (std::size_t r = 0; r + 1 < rows.size(); ++r)
            {
                const auto& p = rows[r];
                const auto& n = rows[r + 1];
                const TrackSample& s = samples[run.first + r];
                for (std::size_t c = 0; c < 4; ++c)
                {
                    builder.Quad(p[c], n[c], n[c + 1], p[c + 1], s.up);
                }
                builder.Quad(p[5], n[5], n[6], p[6], -s.right);
                builder.Quad(p[7], n[7], n[8], p[8], s.right);
                builder.Quad(p[9], n[9], n[10], p[10], -s.up);
                // A row's five top vertices lie on one straight line, so the collider needs just
                // the outer two, columns 0 and 4. The corners go left, left ahead, right ahead,
                // which makes the triangle's cross product point up; SolidTriangle would not turn
                // it.
                const auto pos = [&mesh](std::uint32_t i)
                {
                    return mesh.positions[i];
                };
                // Only the top is solid: a car below it has left the road for good.
                builder.SolidTriangle(pos(p[0]), pos(n[0]), pos(n[4]));
                builder.SolidTriangle(pos(p[0]), pos(n[4]), pos(p[4]));
            }
        }
    }
}

void Guides(const std::vector<TrackSample>& samples, const TrackStyle& style, TrackMeshData& mesh)
{
    // No collider is passed, so the rails are only drawn.
    TrackMeshBuilder builder(mesh);
    const float half = style.guideWidth * 0.5f;
    // side: -1 for a rail whose road lies to its right, +1 for one whose road lies to its left.
    const auto rail = [&](const Run& run, float (*edge)(const TrackSample&), float side, bool isOuter)
    {
        std::vector<std::array<std::uint32_t, 3>> rows;
        for (std::size_t k = run.first; k <= run.last; ++k)
        {
            const TrackSample& s = samples[k];
            // Decided per sample, so where hasWalls changes within a run the rail slopes between
            // road height and wall height over one span. Island rails pass isOuter as false and
            // stay on the road.
            const bool isOnWall = isOuter && s.hasWalls;
            const Vec3 outward = s.right * side;
            Vec3 base = s.Lateral(edge(s));
            if (isOnWall)
            {
                // Centres the rail on top of the wall. With the default style and a level right
                // edge at 7, the base moves to 7.225 across and 1.3 up, so the rail's feet lie at
                // 6.95 and 7.5 and its ridge at 1.62.
                base += s.up * style.wallHeight + outward * (style.wallThickness * 0.5f);
            }
            rows.push_back(
                {builder.Vertex(base - outward * half, glm::normalize(s.up - outward), style.guide),
                 builder.Vertex(base + s.up * style.guideHeight, s.up, style.guide),
                 builder.Vertex(base + outward * half, glm::normalize(s.up + outward), style.guide)});
        }
        for (std::size_t r = 0; r + 1 < rows.size(); ++r)
        {
            const TrackSample& s = samples[run.first + r];
            const auto& p = rows[r];
            const auto& n = rows[r + 1];
            // The rail is a ridge with two slopes and no underside; this slope faces up and
            // towards the road, the next one up and away from it.
            builder.Quad(p[0], n[0], n[1], p[1], s.up - s.right * side);
            builder.Quad(p[1], n[1], n[2], p[2], s.up + s.right * side);
        }
    };
    for (const Run& run : RoadRuns(samples))
    {
        rail(run, &LeftEdge, -1.0f, true);
        rail(run, &RightEdge, 1.0f, true);
        if (StripsOf(samples, run).size() > 1)
        {
            // The sides are swapped compared with the outer rails: the left lane ends at the
            // island's left edge, so away from the road means right there.
            rail(run, &IslandLeft, 1.0f, false);
            rail(run, &IslandRight, -1.0f, false);
        }
    }
}

void Walls(const std::vector<TrackSample>& samples, const TrackStyle& style, TrackMeshData& mesh,
           TrackColliderData& collider)
{
    TrackMeshBuilder builder(mesh, &collider);
    const auto wall = [&](const Run& run, float (*edge)(const TrackSample&), float side)
    {
        std::vector<std::array<std::uint32_t, 6>> rows;
        for (std::size_t k = run.first; k <= run.last; ++k)
        {
            const TrackSample& s = samples[k];
            const Vec3 outward = s.right * side;
            const Vec3 foot = s.Lateral(edge(s));
            const Vec3 top = foot + s.up * style.wallHeight;
            const Vec3 outerTop = top + outward * style.wallThickness;
            // The outer face reaches down to the road's underside, so it also covers the side of
            // the road slab. With the default style it runs from 1.3 above the surface to 0.8
            // below.
            const Vec3 outerFoot = foot + outward * style.wallThickness - s.up * style.thickness;
            rows.push_back(
                {builder.Vertex(foot, -outward, style.wallLow), builder.Vertex(top, -outward, style.wallHigh),
                 builder.Vertex(top, s.up, style.wallHigh), builder.Vertex(outerTop, s.up, style.wallHigh),
                 builder.Vertex(outerTop, outward, style.wallHigh),
                 builder.Vertex(outerFoot, outward, style.roadBottom)});
        }
        for (std::size_t r = 0; r + 1 < rows.size(); ++r)
        {
            const TrackSample& s = samples[run.first + r];
            const Vec3 outward = s.right * side;
            const auto& p = rows[r];
            const auto& n = rows[r + 1];
            builder.Quad(p[0], n[0], n[1], p[1], -outward);
            builder.Quad(p[2], n[2], n[3], p[3], s.up);
            builder.Quad(p[4], n[4], n[5], p[5], outward);
            const auto pos = [&mesh](std::uint32_t i)
            {
                return mesh.positions[i];
            };
            // Only the inner face, the one towards the road, goes into the collider; the top and
            // the outer face are just drawn.
            builder.SolidTriangle(pos(p[0]), pos(n[0]), pos(n[1]));
            builder.SolidTriangle(pos(p[0]), pos(n[1]), pos(p[1]));
        }
    };
    // Wall runs depend on hasWalls alone and ignore isGap, so the samples over a jump must have
    // the flag cleared if no walls are wanted there.
    const auto wallRuns = FindRuns(samples, [&samples](std::size_t k) { return samples[k].hasWalls; });
    for (const Run& run : wallRuns)
    {
        wall(run, &LeftEdge, -1.0f);
        wall(run, &RightEdge, 1.0f);
    }
}

} // namespace TrackSweep

} // namespace fr
