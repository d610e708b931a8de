#pragma once

#include "engine/math/Math.h"

#include <optional>

namespace fr
{

// The arithmetic of one steering and motion step, apart from the physics it feeds. Steering angles
// count left-positive from +X, so an angle of 90 faces +Z; the yaw they stand for is 90 - angle.
namespace Steering
{

// Yaw in degrees of a steering angle, and back.
inline float YawOf(float steeringAngle)
{
    return 90.0f - steeringAngle;
}
inline float SteeringAngleOf(float yaw)
{
    return 90.0f - yaw;
}

// The drag as steering input in -1..1: a finger left of its anchor steers left (positive), and a
// drag of turnMaxScreenRate screen widths is full lock.
float Input(float mouseDownPosX, float currentMousePosX, float turnMaxScreenRate, float screenWidth);

// Moves the turn rate toward the input by at most one step size, landing on it exactly.
float StepTurnRate(float turnRate, float input, float stepSize);

// The travel direction for a steering angle: only its yaw follows the steering, the pitch and roll
// stay those it had (none while no direction is set yet).
Quat TravelRotation(const std::optional<Quat>& current, float velocityRotY);

// The body yawed turnRate x turningRotBody further into the turn than the travel direction, with
// the pitch and roll the physics gave it.
Quat BodyRotation(const Quat& body, float bodyRotY, float turnRate, float turningRotBody);

// After release the travel direction swings toward the body a tenth of the way each step while the
// drift is wider than the tolerance, then takes the body's rotation.
Quat CatchUp(const std::optional<Quat>& current, const Quat& body, float toleranceDegrees);

// Speed at a turn rate: the straight-line speed blended toward the cornering speed.
float Speed(float speed, float turningSpeed, float turnRate);

// How far the goal stop has come, 0..1. Step times are sums of a float step, so a stop that
// ends on a step boundary is counted as ended within a microsecond of it.
float GoalStopProgress(double sinceGoal, float goalStopTime);

// Only the yaw of a rotation, keeping the body level.
Quat Level(const Quat& rotation);

// Handle bar value for an input: full left 0, straight 0.5, full right 1.
inline float HandleBarValue(float input)
{
    return (1.0f - input) * 0.5f;
}

} // namespace Steering

} // namespace fr
