/*
 * Stateless functions for one steering step: the caller passes in the present value and keeps the
 * returned one. A drag becomes a clamped input, the turn rate steps toward it, and that rate feeds
 * the body's yaw and the speed. Rotations are taken apart into Euler degrees and rebuilt, so that
 * yaw can change alone.
 */
#include "game/vehicle/Steering.h"

#include <algorithm>
#include <cmath>

namespace fr::Steering
{

float Input(float mouseDownPosX, float currentMousePosX, float turnMaxScreenRate, float screenWidth)
{
    // A drag span of nothing (a mis-set scene or a zero-width window) steers nowhere rather than
    // dividing by zero.
    if (turnMaxScreenRate * screenWidth <= 0.0f)
    {
        return 0.0f;
    }
    // With a rate of 0.25 on a 1000 pixel screen the span is 250, so a finger 125 left of its
    // anchor gives 0.5.
    return std::clamp((mouseDownPosX - currentMousePosX) / (turnMaxScreenRate * screenWidth), -1.0f, 1.0f);
}

float StepTurnRate(float turnRate, float input, float stepSize)
{
    // Landing on the input stops the rate from swinging around it: from 0.95 toward 1 with a step
    // of 0.1 the result is 1, not 1.05.
    if (std::abs(input - turnRate) < stepSize)
    {
        return input;
    }
    if (input < turnRate)
    {
        return turnRate - stepSize;
    }
    if (input > turnRate)
    {
        return turnRate + stepSize;
    }
    return turnRate;
}

Quat TravelRotation(const std::optional<Quat>& current, float velocityRotY)
{
    const Vec3 euler = current ? QuatToEuler(*current) : Vec3(0.0f);
    return EulerToQuat(euler.x, YawOf(velocityRotY), euler.z);
}

Quat BodyRotation(const Quat& body, float bodyRotY, float turnRate, float turningRotBody)
{
    const Vec3 euler = QuatToEuler(body);
    // Yaw falls as the car turns left: at angle 90, rate 0.5 and 20 degrees of body turn, the yaw
    // is 0 - 10 = -10.
    return EulerToQuat(euler.x, YawOf(bodyRotY) - turnRate * turningRotBody, euler.z);
}

Quat CatchUp(const std::optional<Quat>& current, const Quat& body, float toleranceDegrees)
{
    if (!current)
    {
        return body;
    }
    if (Angle(*current, body) > toleranceDegrees)
    {
        return Lerp(*current, body, 0.1f);
    }
    return body;
}

float Speed(float speed, float turningSpeed, float turnRate)
{
    return Lerp(speed, turningSpeed, std::abs(turnRate));
}

float GoalStopProgress(double sinceGoal, float goalStopTime)
{
    constexpr double c_ClockTolerance = 1e-6;
    // A stop of no length is over at once.
    if (goalStopTime <= 0.0f)
    {
        return 1.0f;
    }
    return static_cast<float>(std::clamp((sinceGoal + c_ClockTolerance) / goalStopTime, 0.0, 1.0));
}

Quat Level(const Quat& rotation)
{
    return EulerToQuat(0.0f, QuatToEuler(rotation).y, 0.0f);
}

} // namespace fr::Steering
