/*
 * Steers the car along a line of world points by feeding pointer input alone. The static functions
 * turn a course's pieces into such a line. Drive then runs once a frame: it follows the car along
 * the line, has SteeringFor work out a share of full lock, turns that into a finger place and
 * passes it through the hand. The first Drive only presses; after Release the next one presses
 * afresh. The last pointer place is carried over, since the hand moves on from it.
 */
#include "content/vehicle/CourseDriver.h"

#include "content/course/CourseKit.h"
#include "content/course/RacingLine.h"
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

// The point aimed at lies this many seconds of driving ahead, within these bounds.
constexpr float c_LookAheadTime = 0.28f;
// Between speeds of about 21 and 57 the time decides: at 30 the aim is 8.4 ahead, while at 10 it
// is held at 6.
constexpr float c_LeastLookAhead = 6.0f;
constexpr float c_MostLookAhead = 16.0f;
// A little more turn than the circle through the aim point asks for: the finger's steering
// reaches the car only as fast as its handling lets it.
constexpr float c_TurnMargin = 1.25f;
// Each Drive counts as this much time for the hand, however long the frame took.
constexpr float c_StepTime = 0.02f;

// Degrees from the z axis towards x: along z is 0, along x is 90. Height is ignored.
float HeadingOf(Vec3 direction)
{
    return glm::degrees(std::atan2(direction.x, direction.z));
}

} // namespace

// The input and the player are kept by pointer and must outlive the driver.
CourseDriver::CourseDriver(Input& input, const PlayerCtrl& player, std::vector<Vec3> centreLine)
    : m_Input(&input), m_Player(&player), m_Line(std::move(centreLine)), m_Hand({}, c_StepTime)
{
}

void CourseDriver::SetHand(const PlayerHandSettings& settings)
{
    // The new hand has seen nothing yet, so a change during a drive drops the old one's delayed
    // frames and restarts the noise from the seed.
    m_Hand = PlayerHand(settings, c_StepTime);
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
    // Added here rather than copied, so a record without a goal still ends in one.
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
    // The kinds are cut to the pieces found, so a course with fewer children than the record gives
    // a shorter line.
    return RacingLineOf(kit, pieces,
                        std::vector<EnCourseParts>(kinds.begin(), kinds.begin() + pieces.size()));
}

std::vector<Vec3> CourseDriver::RacingLineOf(const CourseKit& kit, const std::vector<SceneObject*>& pieces,
                                             const std::vector<EnCourseParts>& kinds)
{
    std::vector<Vec3> line;
    for (std::size_t i = 0; i < pieces.size() && i < kinds.size(); ++i)
    {
        const Node& piece = pieces[i]->GetNode();
        for (const Vec3 point : RacingLine::OfPiece(kit.GetShape(kinds[i])))
        {
            line.push_back(piece.TransformPoint(point));
        }
    }
    return line;
}

Vec2 CourseDriver::Pixels(Vec2 position) const
{
    return m_isWholePixels ? glm::round(position) : position;
}

float CourseDriver::SteeringFor(Vec3 position, Vec3 travel, float speed) const
{
    const float lookAhead = m_Hand.GetSettings().lookAhead *
                            std::clamp(speed * c_LookAheadTime, c_LeastLookAhead, c_MostLookAhead);
    const Vec3 target = m_Line.PointAhead(lookAhead) - position;
    // At least 1, so that an aim point almost under the car can't blow up the division below.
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
    // The minus turns right-positive error into left-positive steering. At speed 20, with the aim
    // 10 degrees right and 6 away, the turn rate is 1.16 radians a second; against a full lock of
    // 1.75 (2 degrees a step) and with aggression 1 that gives -0.83.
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
    if (m_Line.IsEmpty())
    {
        return;
    }
    const Node& node = m_Player->GetNode();
    const Vec3 position = node.GetPosition();
    m_Line.Follow(position);
    // The way the car is going; its body is yawed into the turn.
    Vec3 travel = node.GetForward();
    float speed = m_Player->GetSettings().m_Speed;
    if (const RigidBody* body = m_Player->GetComponent<RigidBody>())
    {
        const Vec3 velocity = body->GetVelocity();
        const float flat = velocity.x * velocity.x + velocity.z * velocity.z;
        // Below a speed of 1 the velocity's direction means little, so the car's facing and its
        // set speed stay in use.
        if (flat > 1.0f)
        {
            travel = velocity;
            speed = std::sqrt(flat);
        }
    }
    const float steer = SteeringFor(position, travel, speed);
    // Steering left is the finger left of its anchor.
    const float fullLock = m_Player->GetSettings().m_TurnMaxScreenRate * screen.x;
    // On a screen 1080 wide with a full lock of 270 pixels, a steer of -0.83 wants the finger at
    // 540 + 224 = 764.
    const float placed = m_Hand.Place(m_Pointer.x, anchor.x - steer * fullLock);
    const Vec2 wanted = Pixels({std::clamp(placed, 0.0f, screen.x - 1.0f), anchor.y});
    // A skipped move keeps the old place, which is also where the hand starts from next frame.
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
    return m_Line.GetProgress();
}

} // namespace fr
