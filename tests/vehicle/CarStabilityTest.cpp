#include "content/course/TrackFamily.h"
#include "content/vehicle/CourseDriver.h"
#include "content/vehicle/VehicleModels.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/SceneObject.h"
#include "game/data/LevelEnums.h"
#include "vehicle/TrackRig.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace fr
{
namespace
{

struct Family
{
    const char* prefix;
    TrackFamily::EnKind kind;
};
constexpr Family c_Families[] = {
    {"", TrackFamily::EnKind::Plain}, {"M_", TrackFamily::EnKind::Middle}, {"H_", TrackFamily::EnKind::Hard}};
// A light, a middle and a heavy car: the go-kart, the hatchback and the bus.
constexpr int c_Cars[] = {12, 0, 6};
constexpr float c_MaxTilt = 30.0f;
// A circle this small is a car turning on the spot.
constexpr float c_LeastRadius = 5.0f;

std::string In(const Family& family, const char* base)
{
    return std::string(family.prefix) + base;
}

float TiltDegrees(Vec3 up, Vec3 normal = {0.0f, 1.0f, 0.0f})
{
    return glm::degrees(std::acos(std::clamp(glm::dot(glm::normalize(up), normal), -1.0f, 1.0f)));
}

int GroundedWheels(const TrackRig& rig)
{
    int count = 0;
    for (const WheelCollider* wheel : rig.vehicle.player->GetComponentsInChildren<WheelCollider>())
    {
        count += wheel->IsGrounded() ? 1 : 0;
    }
    return count;
}

// Every family with every car of the three, as test cases.
template <class F>
void ForEachFamilyAndCar(F&& test)
{
    for (const Family& family : c_Families)
    {
        for (const int car : c_Cars)
        {
            SCOPED_TRACE(std::string("family ") + (family.prefix[0] != 0 ? family.prefix : "plain") +
                         ", car " + std::to_string(car));
            test(family, car);
        }
    }
}

// Falling fast onto a road, as off a high piece onto a low one: the car lands on the road's thin
// surface instead of passing through it.
TEST(CarStabilityTest, AFastFallLandsOnTheRoadNotThroughIt)
{
    ForEachFamilyAndCar(
        [](const Family& family, int car)
        {
            TrackRig rig(car, {In(family, "ST"), In(family, "ST"), "Goal"});
            rig.LetGo();
            rig.Body().SetPosition({0.0f, 30.0f, 20.0f});
            rig.Body().SetVelocity({0.0f, -45.0f, 0.0f});
            float lowest = rig.Position().y;
            for (int step = 0; step < 150; ++step)
            {
                rig.Step();
                lowest = std::min(lowest, rig.Position().y);
            }
            EXPECT_GT(lowest, 0.2f);
            EXPECT_NEAR(rig.Position().y, 0.6f, 0.1f) << "standing on its wheels again";
            EXPECT_FALSE(rig.Player().IsGameOver());
        });
}

// Steering held toward a wall for five seconds: the car scrapes along it and turns on the spot
// against it, and never rolls. The open road's barrier stands in for a wall.
TEST(CarStabilityTest, HeldIntoAWallForFiveSecondsItStaysOnItsWheels)
{
    struct Wall
    {
        const char* piece;
        float startShare; // across the road, -1 left edge .. 1 right edge
        float steer;      // +1 full left
    };
    ForEachFamilyAndCar(
        [](const Family& family, int car)
        {
            const TrackFamily& kit = TrackFamily::Get(family.kind);
            // The plain family's straights are walled; the middle one walls its bends; the hard
            // one has only barriers.
            const Wall wall = family.kind == TrackFamily::EnKind::Plain    ? Wall{"ST", 0.5f, -0.4f}
                              : family.kind == TrackFamily::EnKind::Middle ? Wall{"L180", 0.5f, -0.4f}
                                                                           : Wall{"ST_WALL", -0.5f, 0.4f};
            TrackRig rig(car, {In(family, "ST"), In(family, wall.piece), In(family, "ST"), "Goal"},
                         wall.startShare * kit.halfWidth);
            rig.StartAndLaunch();
            if (family.kind != TrackFamily::EnKind::Plain)
            {
                // Up to the piece with the wall before steering at it.
                const Vec3 entry = rig.Piece(1).GetNode().GetPosition();
                for (int step = 0; step < 200 && rig.Position().z < entry.z + 5.0f; ++step)
                {
                    rig.Step();
                }
            }
            rig.Hold(wall.steer);
            float worstTilt = 0.0f;
            for (int step = 0; step < 250 && !rig.Player().IsGameOver(); ++step)
            {
                rig.Step();
                worstTilt = std::max(worstTilt, TiltDegrees(rig.Up()));
            }
            EXPECT_LT(worstTilt, c_MaxTilt);
            if (kit.hasWalls)
            {
                EXPECT_FALSE(rig.Player().IsGameOver()) << "the walls keep the car on the road";
            }
        });
}

// The bot drives over a row of bumps, a banked straight and a jump; on the straight after each
// the car is back on its wheels.
TEST(CarStabilityTest, OverABumpABankAndAJumpItLandsOnItsWheels)
{
    for (const char* feature : {"ST_BUMP", "ST_BANK", "JUMP"})
    {
        SCOPED_TRACE(feature);
        ForEachFamilyAndCar(
            [feature](const Family& family, int car)
            {
                TrackRig rig(
                    car, {In(family, "ST"), In(family, feature), In(family, "ST"), In(family, "ST"), "Goal"});
                rig.StartAndLaunch();
                CourseDriver driver(rig.input, rig.Player(), rig.CentreLine());
                const Vec3 after = rig.Piece(3).GetNode().GetPosition();
                for (int step = 0;
                     step < 1500 && !rig.Player().IsGameOver() && Length(rig.Position() - after) > 25.0f;
                     ++step)
                {
                    driver.Drive();
                    rig.Step();
                }
                ASSERT_FALSE(rig.Player().IsGameOver());
                ASSERT_LE(Length(rig.Position() - after), 25.0f) << "came through";
                EXPECT_LT(TiltDegrees(rig.Up()), 5.0f);
                EXPECT_GE(GroundedWheels(rig), 4);
            });
    }
}

// Full lock held for five seconds on open ground: the car runs round a circle tighter than the
// family's tightest bend, and never turns on the spot.
TEST(CarStabilityTest, FullLockTurnsACircleTighterThanTheTightestBend)
{
    ForEachFamilyAndCar(
        [](const Family& family, int car)
        {
            // The flat ground reaches out from under the open road's first straight.
            TrackRig rig(car, {"H_ST", "H_ST", "Goal"});
            rig.AddFlatGround();
            rig.StartAndLaunch();
            rig.Hold(-1.0f);
            Vec2 lowest{1e9f};
            Vec2 highest{-1e9f};
            for (int step = 0; step < 250; ++step)
            {
                rig.Step();
                // The last three seconds: more than one whole circle for every car.
                if (step >= 100)
                {
                    const Vec2 at{rig.Position().x, rig.Position().z};
                    lowest = glm::min(lowest, at);
                    highest = glm::max(highest, at);
                }
            }
            const float radius = ((highest.x - lowest.x) + (highest.y - lowest.y)) * 0.25f;
            EXPECT_LT(radius, TrackFamily::Get(family.kind).crankRadius);
            EXPECT_GT(radius, c_LeastRadius);
            EXPECT_LT(TiltDegrees(rig.Up()), 5.0f);
            EXPECT_FALSE(rig.Player().IsGameOver());
        });
}

// Every kind of piece, between two straights of its family, driven by the course bot to the goal
// with every car: what a course of any pieces asks of the cars and the bot.
TEST(CarStabilityTest, EveryPieceIsDrivenToTheGoalByTheBot)
{
    const auto straightOf = [](EnCourseParts kind)
    {
        switch (TrackFamily::Of(kind).kind)
        {
        case TrackFamily::EnKind::Middle:
            return std::string("M_ST");
        case TrackFamily::EnKind::Hard:
            return std::string("H_ST");
        case TrackFamily::EnKind::Plain:
            break;
        }
        return std::string("ST");
    };
    for (int i = 1; i < static_cast<int>(EnCourseParts::Max); ++i)
    {
        const auto kind = static_cast<EnCourseParts>(i);
        for (int car = 0; car < VehicleModels::c_ModelMax; ++car)
        {
            SCOPED_TRACE(ToString(kind) + " with car " + std::to_string(car));
            TrackRig rig(car, {straightOf(kind), ToString(kind), straightOf(kind), "Goal"});
            rig.StartAndLaunch();
            CourseDriver driver(rig.input, rig.Player(), rig.RacingLine());
            for (int step = 0; step < 3000 && !rig.Player().IsGoal() && !rig.Player().IsGameOver(); ++step)
            {
                driver.Drive();
                rig.Step();
            }
            EXPECT_TRUE(rig.Player().IsGoal());
        }
    }
}

// Where nothing else would put it back, a car left on its side or on its roof on the road rolls
// back onto its wheels by itself.
TEST(CarStabilityTest, OnItsSideOrRoofOnTheRoadItRightsItself)
{
    for (const float roll : {90.0f, -100.0f, 180.0f})
    {
        SCOPED_TRACE(roll);
        TrackRig rig(0, {"ST", "ST", "Goal"});
        rig.LetGo();
        rig.Body().SetPosition({0.0f, 1.2f, 20.0f});
        rig.Body().SetRotation(EulerToQuat(0.0f, 0.0f, roll));
        rig.Step(200);
        EXPECT_LT(TiltDegrees(rig.Up()), 5.0f);
        EXPECT_GE(GroundedWheels(rig), 4);
        EXPECT_FALSE(rig.Player().IsGameOver());
    }
}

} // namespace
} // namespace fr
