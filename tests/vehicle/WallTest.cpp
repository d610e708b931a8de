#include "content/course/TrackFamily.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneObject.h"
#include "vehicle/TrackRig.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace fr
{
namespace
{

// A light, a middle and a heavy car: the go-kart, the hatchback and the bus.
constexpr int c_Cars[] = {12, 0, 6};
// Slower than this the car stands; it may do so at a wall for at most half a second.
constexpr float c_Standing = 1.0f;
constexpr int c_MostStandingSteps = 25;

float FlatSpeed(const TrackRig& rig)
{
    const Vec3 v = rig.Body().GetVelocity();
    return std::sqrt(v.x * v.x + v.z * v.z);
}

float TiltDegrees(Vec3 up)
{
    return glm::degrees(std::acos(std::clamp(glm::normalize(up).y, -1.0f, 1.0f)));
}

struct WallCase
{
    const char* name;
    std::vector<std::string> parts;
    float startShare;      // across the road, -1 left edge .. 1 right edge
    float steer;           // held from the launch on: +1 full left, 0 hands off
    float turnAfterLaunch; // degrees the body is swung right after the launch, to meet a wall square on
    int steps;
    bool isFallAllowed; // a road without walls: steering off it is the player's own doing
};

const WallCase c_Cases[] = {
    // Steering a little into the side wall: a glancing hit that slides along it.
    {"GlancingAlongTheSideWall", {"ST", "ST", "ST", "ST", "Goal"}, 0.5f, -0.4f, 0.0f, 250, false},
    // Full lock held into the wall for ten seconds.
    {"FullLockHeldIntoTheWall",
     {"ST", "ST", "ST", "ST", "ST", "ST", "ST", "ST", "ST", "ST", "Goal"},
     0.0f,
     -1.0f,
     0.0f,
     500,
     false},
    // Hands off into the outer wall of a bend, as a player who lets go.
    {"HandsOffIntoABend", {"ST", "L90", "ST", "ST", "Goal"}, 0.6f, 0.0f, 0.0f, 400, false},
    // Square on into the side wall at full speed.
    {"HeadOnIntoTheSideWall", {"ST", "ST", "ST", "Goal"}, 0.0f, 0.0f, 80.0f, 250, false},
    // Square on into a barrier closing the left half of a road without walls.
    {"HeadOnIntoABarrier", {"H_ST", "H_ST_WALL", "H_ST", "H_ST", "Goal"}, -0.5f, 0.0f, 0.0f, 300, true},
};

class WallTest : public ::testing::TestWithParam<WallCase>
{
};

// Whatever the car and however it meets a wall, it is moving along the course again within half
// a second, stays on its wheels and above the road, and gets further along.
TEST_P(WallTest, TheCarNeverStandsAtAWall)
{
    const WallCase& wall = GetParam();
    for (const int car : c_Cars)
    {
        SCOPED_TRACE("car " + std::to_string(car));
        const bool isHard = wall.parts.front().rfind("H_", 0) == 0;
        const float halfWidth =
            TrackFamily::Get(isHard ? TrackFamily::EnKind::Hard : TrackFamily::EnKind::Plain).halfWidth;
        TrackRig rig(car, wall.parts, wall.startShare * halfWidth);
        rig.StartAndLaunch();
        if (wall.turnAfterLaunch != 0.0f)
        {
            rig.Body().SetRotation(EulerToQuat(0.0f, wall.turnAfterLaunch, 0.0f));
        }
        if (wall.steer != 0.0f)
        {
            rig.Hold(wall.steer);
        }
        const Vec3 start = rig.Position();
        int standing = 0;
        int longestStanding = 0;
        float lowest = start.y;
        float worstTilt = 0.0f;
        for (int step = 0; step < wall.steps && !rig.Player().IsGoal() && !rig.Player().IsGameOver(); ++step)
        {
            rig.Step();
            standing = FlatSpeed(rig) < c_Standing ? standing + 1 : 0;
            longestStanding = std::max(longestStanding, standing);
            lowest = std::min(lowest, rig.Position().y);
            worstTilt = std::max(worstTilt, TiltDegrees(rig.Up()));
        }
        EXPECT_LE(longestStanding, c_MostStandingSteps) << "stood at the wall";
        EXPECT_GT(Length(rig.Position() - start), 30.0f) << "got further";
        EXPECT_LT(worstTilt, 30.0f);
        if (!wall.isFallAllowed)
        {
            EXPECT_FALSE(rig.Player().IsGameOver());
            EXPECT_GT(lowest, 0.3f) << "above the road";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Hits, WallTest, ::testing::ValuesIn(c_Cases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace fr
