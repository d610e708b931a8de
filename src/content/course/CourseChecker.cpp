/*
 * Checks a generated course for pieces that run into each other, come too near the ground or have
 * coin positions off the road. Check collects the pieces by name, then SurfaceOf spreads points
 * over each one's road in world space. A grid of cells limits the comparison to points that lie
 * close together. A second pass looks at each piece alone, and the result is a list of messages,
 * empty when no problem was found.
 */
#include "content/course/CourseChecker.h"

#include "content/course/CentreLine.h"
#include "content/course/CourseKit.h"
#include "engine/core/StringFormat.h"
#include "engine/scene/SceneObject.h"
#include "game/course/CourseGenerator.h"
#include "game/data/SceneNames.h"

#include <cmath>
#include <map>
#include <set>
#include <tuple>

namespace fr
{
namespace
{

// Also the horizontal distance within which two points count as being in the same place.
constexpr float c_Spacing = 1.5f; // between surface points, along and across the road

using Cell = std::tuple<int, int>;

// Floor, not truncation, so that cells keep one size across zero: x = -0.5 falls in cell -1, not
// 0. The height is left out and compared later. At 4 units a cell is wider than c_Spacing, so a
// point's partners lie in its own cell or the eight around it.
Cell CellOf(Vec3 p)
{
    return {static_cast<int>(std::floor(p.x / 4.0f)), static_cast<int>(std::floor(p.z / 4.0f))};
}

std::string Where(Vec3 p)
{
    return Format("({0:0.0}, {1:0.0}, {2:0.0})", p.x, p.y, p.z);
}

} // namespace

CourseChecker::CourseChecker(const CourseKit& kit, float groundHeight)
    : m_Kit(kit), m_GroundHeight(groundHeight)
{
}

// Reads the kind from the name after the first space, or from the whole name if there is none, so
// "3 Goal" is parsed as "Goal". Max is refused because it is not treated as a piece.
bool CourseChecker::KindOf(const SceneObject& piece, EnCourseParts& kind)
{
    const std::string& name = piece.GetName();
    const std::size_t space = name.find(' ');
    const std::string_view kindName =
        space == std::string::npos ? std::string_view(name) : std::string_view(name).substr(space + 1);
    return TryParse(kindName, kind) && kind != EnCourseParts::Max;
}

// Each point carries the piece's index, which Check uses to tell the pieces apart and to put them
// in order.
std::vector<CourseChecker::SurfacePoint> CourseChecker::SurfaceOf(const SceneObject& piece,
                                                                  EnCourseParts kind, int index) const
{
    const TrackPieceShape& shape = m_Kit.GetShape(kind);
    std::vector<SurfacePoint> points;
    for (std::size_t k = 0; k + 1 < shape.samples.size(); ++k)
    {
        const TrackSample& a = shape.samples[k];
        const TrackSample& b = shape.samples[k + 1];
        // The flag on a sample covers the stretch up to the next one, so a gap gives no points to
        // collide with.
        if (a.isGap)
        {
            continue;
        }
        const float span = glm::length(b.position - a.position);
        // A span of 4 gives 3 steps, at t = 0, 1/3 and 2/3. The end is left out because the next
        // stretch begins there, which avoids doubled points.
        const int steps = std::max(1, static_cast<int>(std::ceil(span / c_Spacing)));
        for (int s = 0; s < steps; ++s)
        {
            const float t = static_cast<float>(s) / static_cast<float>(steps);
            const Vec3 centre = Lerp(a.position, b.position, t);
            const Vec3 right = glm::normalize(Lerp(a.right, b.right, t));
            const float left = Lerp(a.leftWidth, b.leftWidth, t);
            const float rightWidth = Lerp(a.rightWidth, b.rightWidth, t);
            const float island = Lerp(a.islandWidth, b.islandWidth, t);
            // Here both edges are included, hence the <= in the loop: a road of 3 + 3 gives 4
            // steps and 5 points, 1.5 apart.
            const int across = std::max(1, static_cast<int>(std::ceil((left + rightWidth) / c_Spacing)));
            for (int c = 0; c <= across; ++c)
            {
                const float lateral =
                    -left + (left + rightWidth) * static_cast<float>(c) / static_cast<float>(across);
                // The middle of the road is taken up by the island, so points strictly inside it
                // are dropped and those on its border stay.
                if (std::abs(lateral) < island)
                {
                    continue;
                }
                points.push_back({piece.GetNode().TransformPoint(centre + right * lateral), index});
            }
        }
    }
    return points;
}

std::vector<std::string> CourseChecker::Check(const CourseGenerator& generator) const
{
    std::vector<std::string> problems;
    const SceneObject* course = generator.GetCourse();
    // Without a course the other checks have nothing to work on, so this is the one problem
    // returned.
    if (course == nullptr)
    {
        problems.push_back("no course was built");
        return problems;
    }
    std::vector<const SceneObject*> pieces;
    std::vector<EnCourseParts> kinds;
    for (int i = 0; i < course->GetChildCount(); ++i)
    {
        const SceneObject& piece = course->GetChild(i);
        EnCourseParts kind = EnCourseParts::Goal;
        // Children whose names do not parse as a kind are skipped. Pieces and kinds grow together
        // and share an index, which is not the child index once something has been skipped.
        if (KindOf(piece, kind))
        {
            pieces.push_back(&piece);
            kinds.push_back(kind);
        }
    }

    // Every surface point in a grid of cells, then each point against the other pieces near it.
    std::map<Cell, std::vector<SurfacePoint>> grid;
    std::vector<SurfacePoint> all;
    for (std::size_t i = 0; i < pieces.size(); ++i)
    {
        for (const SurfacePoint& point : SurfaceOf(*pieces[i], kinds[i], static_cast<int>(i)))
        {
            grid[CellOf(point.position)].push_back(point);
            all.push_back(point);
        }
    }
    // Pairs already reported, lower index first. Two overlapping pieces share many close points,
    // and this keeps them to one message.
    std::set<std::pair<int, int>> reported;
    for (const SurfacePoint& point : all)
    {
        const auto [cx, cz] = CellOf(point.position);
        for (int dx = -1; dx <= 1; ++dx)
        {
            for (int dz = -1; dz <= 1; ++dz)
            {
                const auto found = grid.find({cx + dx, cz + dz});
                if (found == grid.end())
                {
                    continue;
                }
                for (const SurfacePoint& other : found->second)
                {
                    // Skips points of the same piece and looks at each pair from its lower index,
                    // so that A against B is not repeated as B against A.
                    if (other.piece <= point.piece || reported.contains({point.piece, other.piece}))
                    {
                        continue;
                    }
                    const Vec3 d = other.position - point.position;
                    // Near on the ground plane is not enough: a road that passes over another with
                    // at least c_Clearance between them is accepted.
                    if (d.x * d.x + d.z * d.z > c_Spacing * c_Spacing || std::abs(d.y) >= c_Clearance)
                    {
                        continue;
                    }
                    // Consecutive pieces have to touch where they join, so contact near that joint
                    // is expected. This relies on the children standing in the order in which the
                    // pieces connect.
                    if (other.piece == point.piece + 1)
                    {
                        const Vec3 joint =
                            pieces[static_cast<std::size_t>(other.piece)]->GetNode().GetPosition();
                        const SceneObject* entry =
                            pieces[static_cast<std::size_t>(other.piece)]->FindChild(SceneNames::c_PrevPos);
                        // The joint is the later piece's entry marker, or its own position when it
                        // has no such child.
                        const Vec3 meet = entry != nullptr ? entry->GetNode().GetPosition() : joint;
                        // Excuses this point alone. The pair is not marked as reported, so contact
                        // farther from the joint still counts, as when a piece curls back over the
                        // one before it.
                        if (glm::length(point.position - meet) < c_JointReach)
                        {
                            continue;
                        }
                    }
                    reported.insert({point.piece, other.piece});
                    problems.push_back(Format("{0} runs into {1} near {2}",
                                              pieces[static_cast<std::size_t>(point.piece)]->GetName(),
                                              pieces[static_cast<std::size_t>(other.piece)]->GetName(),
                                              Where(point.position)));
                }
            }
        }
    }

    for (std::size_t i = 0; i < pieces.size(); ++i)
    {
        const SceneObject& piece = *pieces[i];
        const TrackPieceShape& shape = m_Kit.GetShape(kinds[i]);
        float lowest = std::numeric_limits<float>::max();
        for (const TrackSample& sample : shape.samples)
        {
            // Both outer edges are tested, since a banked road has one edge lower than its centre.
            for (const float lateral : {-sample.leftWidth, sample.rightWidth})
            {
                lowest = std::min(lowest, piece.GetNode().TransformPoint(sample.Lateral(lateral)).y);
            }
        }
        // A piece below the ground gives a negative difference and is reported by the same test.
        if (lowest - m_GroundHeight < c_GroundMargin)
        {
            problems.push_back(Format("{0} comes down to {1:0.0}, within {2:0} of the ground",
                                      piece.GetName(), lowest, c_GroundMargin));
        }
        for (int c = 0; c < piece.GetChildCount(); ++c)
        {
            const SceneObject& spot = piece.GetChild(c);
            // The shape is described in the piece's own space, so the spot's world position is
            // taken back into it before the road test.
            if (spot.CompareTag(SceneTags::c_CollectablesPos) &&
                !shape.IsOnRoad(piece.GetNode().InverseTransformPoint(spot.GetNode().GetPosition())))
            {
                problems.push_back(Format("{0} has a coin position off its road at {1}", piece.GetName(),
                                          Where(spot.GetNode().GetPosition())));
            }
        }
    }
    return problems;
}

} // namespace fr
