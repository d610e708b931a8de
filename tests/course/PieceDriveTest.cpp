/*
 * Drives a simple box car over each piece in the physics world to show that steering alone is
 * enough to get through. The test builds a course per kind, gives the car a LineDriver with the
 * racing line over the first three pieces, and steps the engine until the driver reaches the end,
 * falls or runs out of steps. LineDriver sets the body's heading and velocity at each fixed update
 * and keeps the two results the test reads: whether the last point is the target, and the lowest
 * height seen.
 */
#include "content/course/TrackFamily.h"
#include "content/vehicle/CourseDriver.h"
#include "course/CourseFixture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"

#include <cmath>
#include <map>

namespace fr::test
{
namespace
{

// Drives the way the game's vehicle does: the horizontal velocity along the heading, the vertical
// one left to gravity and the road, the heading turned toward the line by at most a full lock's
// worth each physics step.
class LineDriver : public Component
{
public:
    // The line needs at least one point, since the update reads its current target without a
    // check. The speed is in units per second and the turn in degrees per physics step.
    LineDriver(std::vector<Vec3> line, float speed, float turnPerStep)
        : m_line(std::move(line)), m_speed(speed), m_turn(turnPerStep)
    {
    }

    void OnFixedUpdate() override
    {
        RigidBody* body = GetComponent<RigidBody>();
        const Vec3 position = body->GetPosition();
        // Several points can be passed in one step if they lie close together. The index stops at
        // the last point, so the read below stays in range. Distance is measured flat, so a height
        // difference between car and line does not hold up progress.
        while (m_next + 1 < m_line.size() && Flat(m_line[m_next] - position) < 8.0f)
        {
            ++m_next;
        }
        const Vec3 toward = m_line[m_next] - position;
        // The arguments are x then z, so 0 degrees points along +Z and 90 along +X, matching the
        // sine and cosine used for the velocity below.
        const float wanted = glm::degrees(std::atan2(toward.x, toward.z));
        // The heading adds up without being wrapped while atan2 stays within -180 to 180, so the
        // difference must come from DeltaAngle and not from a plain subtraction. With a limit of
        // 3, a wanted turn of 10 degrees gives 3 in this step.
        m_yaw += std::clamp(DeltaAngle(m_yaw, wanted), -m_turn, m_turn);
        const float yaw = glm::radians(m_yaw);
        body->SetRotation(EulerToQuat(0.0f, m_yaw, 0.0f));
        body->SetVelocity(Vec3{std::sin(yaw) * m_speed, body->GetVelocity().y, std::cos(yaw) * m_speed});
        m_lowest = std::min(m_lowest, position.y);
    }

    // True as soon as the last point is the target, which happens within 8 units of the point
    // before it and not on arrival.
    bool IsAtEnd() const { return m_next + 1 >= m_line.size(); }
    float GetLowest() const { return m_lowest; }

private:
    static float Flat(Vec3 v) { return std::sqrt(v.x * v.x + v.z * v.z); }

    std::vector<Vec3> m_line;
    float m_speed;
    float m_turn;
    float m_yaw = 0.0f;
    std::size_t m_next = 0;
    // Starts at the largest float so that the first position replaces it, and so that the test's
    // height check holds before any step has run.
    float m_lowest = std::numeric_limits<float>::max();
};

using PieceDriveTest = CourseFixture;

// Every piece, between two straights of its family, can be driven from end to end by steering
// alone at a car's top and turning speeds, without falling below its road.
TEST_F(PieceDriveTest, EveryPieceCanBeDrivenBySteeringAlone)
{
    std::vector<CourseRecord> courses;
    const auto straightOf = [](EnCourseParts kind)
    {
        switch (TrackFamily::Of(kind).kind)
        {
        case TrackFamily::EnKind::Middle:
            return EnCourseParts::M_ST;
        case TrackFamily::EnKind::Hard:
            return EnCourseParts::H_ST;
        case TrackFamily::EnKind::Plain:
            break;
        }
        return EnCourseParts::ST;
    };
    // Starts at 1 to leave out the goal; record i is then the course around kind i.
    for (int i = 1; i < static_cast<int>(EnCourseParts::Max); ++i)
    {
        const auto kind = static_cast<EnCourseParts>(i);
        courses.push_back({{ToString(straightOf(kind)), ToString(kind), ToString(straightOf(kind))}});
    }
    UseCourses(courses);
    CourseGenerator& generator = MakeGenerator();
    for (const float speed : {26.0f, 32.0f})
    {
        for (int i = 1; i < static_cast<int>(EnCourseParts::Max); ++i)
        {
            const auto kind = static_cast<EnCourseParts>(i);
            SCOPED_TRACE(ToString(kind) + " at " + std::to_string(static_cast<int>(speed)));
            GameParam::Instance(m_Engine).SetPlayLevel(i);
            generator.GenerateCourse(false);
            const auto pieces = Pieces(generator);
            // The goal is the fourth piece and is left out, so the line ends on the second
            // straight. The kinds below must stay in the same order as these pieces.
            const std::vector<SceneObject*> driven(pieces.begin(), pieces.begin() + 3);
            const std::vector<EnCourseParts> kinds = {straightOf(kind), kind, straightOf(kind)};
            float lowestRoad = std::numeric_limits<float>::max();
            for (std::size_t p = 0; p < driven.size(); ++p)
            {
                // Adds the piece's world height to the lowest surface in its own space, so a
                // course that descends does not count as a fall.
                lowestRoad = std::min(lowestRoad, driven[p]->GetNode().GetPosition().y +
                                                      Kit().GetShape(kinds[p]).LowestSurface());
            }
            SceneObject& car = m_Engine.GetScenes().CreateObject("Player");
            // The generator stands at the origin without a turn, so this is just inside the first
            // straight and slightly above its road.
            car.GetNode().SetPosition(Vec3{0.0f, 0.6f, 2.0f});
            car.AddComponent<BoxCollider>(Vec3{1.8f, 0.9f, 3.8f});
            auto& body = car.AddComponent<RigidBody>(1200.0f);
            // Contacts with the road cannot tip or spin the box; its heading comes from the driver
            // alone.
            body.SetConstraints(RigidBody::FreezeRotation);
            auto& driver =
                car.AddComponent<LineDriver>(CourseDriver::RacingLineOf(Kit(), driven, kinds), speed, 3.0f);
            // At most 1500 frames of 0.02, which is 30 simulated seconds, so a car that gets stuck
            // ends the loop. The margin of 3 units below the lowest road separates a real fall
            // from small dips.
            for (int step = 0; step < 1500 && !driver.IsAtEnd() && driver.GetLowest() > lowestRoad - 3.0f;
                 ++step)
            {
                m_Engine.Frame(0.02f);
            }
            // This fails for a stuck car as well as a fallen one; the next check tells the two
            // apart.
            EXPECT_TRUE(driver.IsAtEnd());
            EXPECT_GT(driver.GetLowest(), lowestRoad - 3.0f) << "fell off";
            // The next run puts a new car at the same place, so this one has to go.
            m_Engine.GetScenes().Destroy(car);
        }
    }
}

} // namespace
} // namespace fr::test
