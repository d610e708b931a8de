#include "content/vehicle/CourseDriver.h"

#include "content/course/CourseKit.h"
#include "engine/input/Input.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneObject.h"
#include "game/data/LevelSettingsCourses.h"
#include "game/vehicle/PlayerCtrl.h"

#include <algorithm>
#include <cmath>

namespace fr
{

namespace
{

constexpr float c_LookAhead = 9.0f;
// Heading error, in degrees, that asks for full lock.
constexpr float c_FullLockError = 25.0f;
// How far ahead of the last nearest point the next one is searched for.
constexpr std::size_t c_SearchWindow = 60;

float HeadingOf(Vec3 direction)
{
    return glm::degrees(std::atan2(direction.x, direction.z));
}

} // namespace

CourseDriver::CourseDriver(Input& input, const PlayerCtrl& player, std::vector<Vec3> centreLine)
    : m_Input(&input), m_Player(&player), m_CentreLine(std::move(centreLine))
{
}

std::vector<Vec3> CourseDriver::CentreLineOf(const CourseKit& kit, const SceneObject& course,
                                             const LevelSettingsCourses& record)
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
    std::vector<Vec3> line;
    // The generator lays the pieces out as children in driving order, the goal last.
    const int count = std::min(course.GetChildCount(), static_cast<int>(kinds.size()));
    for (int i = 0; i < count; ++i)
    {
        const Node& piece = course.GetChild(i).GetNode();
        for (const TrackSample& sample : kit.GetShape(kinds[static_cast<std::size_t>(i)]).samples)
        {
            line.push_back(piece.TransformPoint(sample.position));
        }
    }
    return line;
}

void CourseDriver::FollowNearest(Vec3 position)
{
    const std::size_t end = std::min(m_CentreLine.size(), m_Nearest + c_SearchWindow);
    float best = Length(m_CentreLine[m_Nearest] - position);
    for (std::size_t i = m_Nearest + 1; i < end; ++i)
    {
        const float distance = Length(m_CentreLine[i] - position);
        if (distance < best)
        {
            best = distance;
            m_Nearest = i;
        }
    }
}

Vec3 CourseDriver::PointAhead(float distance) const
{
    std::size_t i = m_Nearest;
    while (i + 1 < m_CentreLine.size() && distance > 0.0f)
    {
        distance -= Length(m_CentreLine[i + 1] - m_CentreLine[i]);
        ++i;
    }
    return m_CentreLine[i];
}

void CourseDriver::Drive()
{
    const Vec2 screen = m_Input->GetDisplaySize();
    const Vec2 anchor{screen.x * 0.5f, screen.y * 0.3f};
    if (!m_isPressed)
    {
        m_Input->FeedPointerDown(anchor);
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
    const Vec3 target = PointAhead(c_LookAhead) - position;
    // The way the car is going; its body is yawed into the turn.
    Vec3 travel = node.GetForward();
    if (const RigidBody* body = m_Player->GetComponent<RigidBody>())
    {
        const Vec3 velocity = body->GetVelocity();
        if (velocity.x * velocity.x + velocity.z * velocity.z > 1.0f)
        {
            travel = velocity;
        }
    }
    const float error = DeltaAngle(HeadingOf(travel), HeadingOf(target));
    // A target to the right (positive error) asks for the finger right of its anchor.
    const float steer = std::clamp(-m_Aggression * error / c_FullLockError, -1.0f, 1.0f);
    const float fullLock = m_Player->GetSettings().m_TurnMaxScreenRate * screen.x;
    m_Input->FeedPointerMove({anchor.x - steer * fullLock, anchor.y});
}

void CourseDriver::Release()
{
    if (m_isPressed)
    {
        m_Input->FeedPointerUp(m_Input->GetPointerPosition());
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
