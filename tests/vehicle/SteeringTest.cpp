/*
 * Checks the steering arithmetic on plain numbers, without an engine or a car. It covers the
 * drag-to-input conversion, the rotation of the travel direction and the progress of the goal
 * stop, with emphasis on their limits and degenerate inputs.
 */
#include "game/vehicle/Steering.h"

#include <cmath>
#include <gtest/gtest.h>

namespace fr
{
namespace
{

TEST(SteeringTest, InputIsClampedAndPositiveLeftOfTheAnchor)
{
    // 0.25 of a 1000-pixel screen is full lock.
    EXPECT_FLOAT_EQ(Steering::Input(500.0f, 375.0f, 0.25f, 1000.0f), 0.5f);
    // Full lock is 250 pixels, so 100 pixels to the right give -100 / 250 = -0.4.
    EXPECT_FLOAT_EQ(Steering::Input(500.0f, 600.0f, 0.25f, 1000.0f), -0.4f);
    // 5500 pixels left would be 22 full locks without the clamp.
    EXPECT_FLOAT_EQ(Steering::Input(500.0f, -5000.0f, 0.25f, 1000.0f), 1.0f);
    EXPECT_FLOAT_EQ(Steering::Input(500.0f, 5000.0f, 0.25f, 1000.0f), -1.0f);
    EXPECT_FLOAT_EQ(Steering::Input(500.0f, 100.0f, 0.0f, 1000.0f), 0.0f) << "no drag span: no steering";
}

TEST(SteeringTest, TravelDirectionKeepsItsPitchAndRollAndTakesTheSteeringYaw)
{
    const Quat pitched = EulerToQuat(10.0f, 30.0f, 5.0f);
    const Vec3 euler = QuatToEuler(Steering::TravelRotation(pitched, 45.0f));
    EXPECT_NEAR(euler.x, 10.0f, 1e-3f);
    EXPECT_NEAR(euler.y, 45.0f, 1e-3f);
    EXPECT_NEAR(euler.z, 5.0f, 1e-3f);
    // Not set yet: level, facing the steering.
    const Vec3 fresh = QuatToEuler(Steering::TravelRotation(std::nullopt, 90.0f));
    // Steering angle 90 corresponds to yaw 0, so all three Euler angles vanish.
    EXPECT_NEAR(Length(fresh), 0.0f, 1e-3f);
}

TEST(SteeringTest, GoalStopEndsOnTheStepThatReachesTheStopTime)
{
    EXPECT_NEAR(Steering::GoalStopProgress(0.0, 1.6f), 0.0f, 1e-5f);
    EXPECT_NEAR(Steering::GoalStopProgress(0.8, 1.6f), 0.5f, 1e-5f);
    // 80 steps of 0.02f fall a hair short of 1.6f.
    EXPECT_EQ(Steering::GoalStopProgress(80.0 * static_cast<double>(0.02f), 1.6f), 1.0f);
    // One step earlier is 1.58 of 1.6 seconds, about 0.99, so the tolerance for rounding must stay
    // well below one step.
    EXPECT_LT(Steering::GoalStopProgress(79.0 * static_cast<double>(0.02f), 1.6f), 1.0f);
    EXPECT_EQ(Steering::GoalStopProgress(9.0, 1.6f), 1.0f);
    EXPECT_EQ(Steering::GoalStopProgress(0.0, 0.0f), 1.0f) << "a stop of no length";
}

} // namespace
} // namespace fr
