#include "content/vehicle/CourseDriver.h"

#include "content/course/CourseKit.h"
#include "engine/input/Input.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneObject.h"
#include "game/data/LevelSettingsCourses.h"
#include "game/vehicle/PlayerCtrl.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

namespace fr
{

namespace
{

// The point aimed at lies this many seconds of driving ahead, within these bounds.
constexpr float c_LookAheadTime = 0.28f;
constexpr float c_LeastLookAhead = 6.0f;
constexpr float c_MostLookAhead = 16.0f;
// A little more turn than the circle through the aim point asks for: the finger's steering
// reaches the car only as fast as its handling lets it.
constexpr float c_TurnMargin = 1.25f;
// How far along the line, from the car's last place on it, its next place is searched for.
constexpr float c_SearchDistance = 40.0f;
constexpr float c_StepTime = 0.02f;

float HeadingOf(Vec3 direction)
{
    return glm::degrees(std::atan2(direction.x, direction.z));
}

} // namespace

CourseDriver::CourseDriver(Input& input, const PlayerCtrl& player, std::vector<Vec3> centreLine)
    : m_Input(&input), m_Player(&player), m_CentreLine(std::move(centreLine))
{
}

namespace
{

// The record's pieces in driving order, the goal last.
std::vector<EnCourseParts> KindsOf(const LevelSettingsCourses& record)
{
    std::vector<EnCourseParts> kinds;
    for (EnCourseParts kind : record.GetParts())
    {
        if (kind == EnCourseParts::Goal)
        {
            break;
        }
        kinds.push_back(kind);
    }
    kinds.push_back(EnCourseParts::Goal);
    return kinds;
}

// The generator lays the pieces out as children in driving order, the goal last.
std::vector<SceneObject*> PiecesOf(const SceneObject& course, std::size_t count)
{
    std::vector<SceneObject*> pieces;
    for (int i = 0; i < course.GetChildCount() && pieces.size() < count; ++i)
    {
        pieces.push_back(&course.GetChild(i));
    }
    return pieces;
}

// Across from the centre line by distance along a piece: its coins' offsets, blended between.
class LateralOffsets
{
public:
    explicit LateralOffsets(const TrackPieceShape& shape)
    {
        const float length = shape.samples.back().distance;
        // By distance in half units; the line starts and ends on the centre, where pieces meet.
        m_Offsets = {{0, 0.0f}, {Key(length), 0.0f}};
        for (const TrackCoinSpot& coin : shape.coins)
        {
            const float distance = DistanceOf(shape, coin.position);
            const TrackSample s = SampleAt(shape.samples, distance);
            const float lateral = glm::dot(coin.position - s.position, s.right);
            const auto found = m_Offsets.find(Key(distance));
            m_Offsets[Key(distance)] = found == m_Offsets.end() ? lateral : std::min(found->second, lateral);
        }
        if (shape.kind != EnCourseParts::Goal)
        {
            for (const TrackBlock& barrier : shape.barriers)
            {
                HoldGap(shape, barrier);
            }
        }
    }

    float At(float distance) const
    {
        const int key = Key(distance);
        const auto next = m_Offsets.lower_bound(key);
        if (next == m_Offsets.begin())
        {
            return next->second;
        }
        if (next == m_Offsets.end())
        {
            return std::prev(next)->second;
        }
        const auto previous = std::prev(next);
        const float t =
            static_cast<float>(key - previous->first) / static_cast<float>(next->first - previous->first);
        return Lerp(previous->second, next->second, t);
    }

private:
    static int Key(float distance) { return static_cast<int>(distance * 2.0f); }

    static float DistanceOf(const TrackPieceShape& shape, Vec3 point)
    {
        float best = std::numeric_limits<float>::max();
        float distance = 0.0f;
        for (float d = 0.0f; d <= shape.samples.back().distance; d += 0.5f)
        {
            const float gap = Length(SampleAt(shape.samples, d).position - point);
            if (gap < best)
            {
                best = gap;
                distance = d;
            }
        }
        return distance;
    }

    // A barrier closing part of the road: the line runs down the middle of the wider way past it
    // from a little before it until just after, so that a wide car clears it.
    void HoldGap(const TrackPieceShape& shape, const TrackBlock& barrier)
    {
        const float distance = DistanceOf(shape, barrier.centre);
        const TrackSample s = SampleAt(shape.samples, distance);
        const float centre = glm::dot(barrier.centre - s.position, s.right);
        const float across = std::abs(barrier.halfSize.x * glm::dot(barrier.right, s.right)) +
                             std::abs(barrier.halfSize.z * glm::dot(barrier.forward, s.right));
        const float depth = std::abs(barrier.halfSize.z * glm::dot(barrier.forward, s.forward)) +
                            std::abs(barrier.halfSize.x * glm::dot(barrier.right, s.forward));
        const float leftRoom = (centre - across) + s.leftWidth;
        const float rightRoom = s.rightWidth - (centre + across);
        const float target = leftRoom > rightRoom ? (-s.leftWidth + centre - across) * 0.5f
                                                  : (centre + across + s.rightWidth) * 0.5f;
        const int from = Key(std::max(distance - depth - c_GapLead, 0.0f));
        const int to = Key(std::min(distance + depth + c_GapTrail, shape.samples.back().distance));
        for (auto it = m_Offsets.lower_bound(from); it != m_Offsets.end() && it->first <= to;)
        {
            it = m_Offsets.erase(it);
        }
        m_Offsets[from] = target;
        m_Offsets[to] = target;
    }

    static constexpr float c_GapLead = 5.0f;
    static constexpr float c_GapTrail = 2.0f;

    std::map<int, float> m_Offsets;
};

constexpr float c_RacingLineStep = 2.0f;

} // namespace

std::vector<Vec3> CourseDriver::CentreLineOf(const CourseKit& kit, const SceneObject& course,
                                             const LevelSettingsCourses& record)
{
    const std::vector<EnCourseParts> kinds = KindsOf(record);
    std::vector<Vec3> line;
    const std::vector<SceneObject*> pieces = PiecesOf(course, kinds.size());
    for (std::size_t i = 0; i < pieces.size(); ++i)
    {
        const Node& piece = pieces[i]->GetNode();
        for (const TrackSample& sample : kit.GetShape(kinds[i]).samples)
        {
            line.push_back(piece.TransformPoint(sample.position));
        }
    }
    return line;
}

std::vector<Vec3> CourseDriver::RacingLineOf(const CourseKit& kit, const SceneObject& course,
                                             const LevelSettingsCourses& record)
{
    const std::vector<EnCourseParts> kinds = KindsOf(record);
    const std::vector<SceneObject*> pieces = PiecesOf(course, kinds.size());
    return RacingLineOf(kit, pieces,
                        std::vector<EnCourseParts>(kinds.begin(), kinds.begin() + pieces.size()));
}

std::vector<Vec3> CourseDriver::RacingLineOf(const CourseKit& kit, const std::vector<SceneObject*>& pieces,
                                             const std::vector<EnCourseParts>& kinds)
{
    std::vector<Vec3> line;
    for (std::size_t i = 0; i < pieces.size() && i < kinds.size(); ++i)
    {
        const TrackPieceShape& shape = kit.GetShape(kinds[i]);
        const LateralOffsets offsets(shape);
        const Node& piece = pieces[i]->GetNode();
        const float length = shape.samples.back().distance;
        for (float d = 0.0f; d <= length; d += c_RacingLineStep)
        {
            line.push_back(piece.TransformPoint(SampleAt(shape.samples, d).Lateral(offsets.At(d))));
        }
    }
    return line;
}

void CourseDriver::FollowNearest(Vec3 position)
{
    // The nearest point on the line's segments, not just its samples: a straight is one long
    // segment. Only a stretch ahead is searched, so a bridge over the road never pulls the bot up.
    float best = std::numeric_limits<float>::max();
    float searched = 0.0f;
    const std::size_t from = m_Nearest;
    for (std::size_t i = from; i + 1 < m_CentreLine.size() && searched < c_SearchDistance; ++i)
    {
        const Vec3 a = m_CentreLine[i];
        const Vec3 segment = m_CentreLine[i + 1] - a;
        const float length2 = glm::dot(segment, segment);
        const float t =
            length2 > 0.0f ? std::clamp(glm::dot(position - a, segment) / length2, 0.0f, 1.0f) : 0.0f;
        const float distance = Length(a + segment * t - position);
        if (distance < best)
        {
            best = distance;
            m_Nearest = i;
            m_Along = t;
        }
        searched += std::sqrt(length2) * (i == from ? 1.0f - m_Along : 1.0f);
    }
}

Vec3 CourseDriver::PointAhead(float distance) const
{
    std::size_t i = m_Nearest;
    float t = m_Along;
    while (i + 1 < m_CentreLine.size())
    {
        const Vec3 segment = m_CentreLine[i + 1] - m_CentreLine[i];
        const float left = Length(segment) * (1.0f - t);
        if (distance <= left && left > 0.0f)
        {
            return m_CentreLine[i] + segment * (t + (1.0f - t) * distance / left);
        }
        distance -= left;
        ++i;
        t = 0.0f;
    }
    return m_CentreLine.back();
}

Vec2 CourseDriver::Pixels(Vec2 position) const
{
    return m_isWholePixels ? glm::round(position) : position;
}

float CourseDriver::SteeringFor(Vec3 position, Vec3 travel, float speed) const
{
    const float lookAhead = std::clamp(speed * c_LookAheadTime, c_LeastLookAhead, c_MostLookAhead);
    const Vec3 target = PointAhead(lookAhead) - position;
    const float distance = std::max(std::sqrt(target.x * target.x + target.z * target.z), 1.0f);
    // Positive: the aim point lies to the right.
    const float error = glm::radians(DeltaAngle(HeadingOf(travel), HeadingOf(target)));
    // The circle that leaves along the travel direction and passes through the aim point.
    const float turnRate = 2.0f * speed * std::sin(error) / distance;
    const float fullLockRate = glm::radians(m_Player->GetSettings().m_TurningRot) / c_StepTime;
    if (fullLockRate <= 0.0f)
    {
        return 0.0f;
    }
    return std::clamp(-m_Aggression * c_TurnMargin * turnRate / fullLockRate, -1.0f, 1.0f);
}

void CourseDriver::Drive()
{
    const Vec2 screen = m_Input->GetDisplaySize();
    const Vec2 anchor = Pixels({screen.x * 0.5f, screen.y * 0.3f});
    if (!m_isPressed)
    {
        m_Pointer = anchor;
        m_Input->FeedPointerDown(m_Pointer);
        m_isPressed = true;
        return;
    }
    if (m_CentreLine.empty())
    {
        return;
    }
    const Node& node = m_Player->GetNode();
    const Vec3 position = node.GetPosition();
    FollowNearest(position);
    // The way the car is going; its body is yawed into the turn.
    Vec3 travel = node.GetForward();
    float speed = m_Player->GetSettings().m_Speed;
    if (const RigidBody* body = m_Player->GetComponent<RigidBody>())
    {
        const Vec3 velocity = body->GetVelocity();
        const float flat = velocity.x * velocity.x + velocity.z * velocity.z;
        if (flat > 1.0f)
        {
            travel = velocity;
            speed = std::sqrt(flat);
        }
    }
    const float steer = SteeringFor(position, travel, speed);
    // Steering left is the finger left of its anchor.
    const float fullLock = m_Player->GetSettings().m_TurnMaxScreenRate * screen.x;
    const Vec2 wanted = Pixels({anchor.x - steer * fullLock, anchor.y});
    if (std::abs(wanted.x - m_Pointer.x) >= m_LeastMove)
    {
        m_Pointer = wanted;
    }
    m_Input->FeedPointerMove(m_Pointer);
}

void CourseDriver::Release()
{
    if (m_isPressed)
    {
        m_Input->FeedPointerUp(m_Pointer);
        m_isPressed = false;
    }
}

float CourseDriver::GetProgress() const
{
    return m_CentreLine.size() > 1
               ? static_cast<float>(m_Nearest) / static_cast<float>(m_CentreLine.size() - 1)
               : 0.0f;
}

} // namespace fr
