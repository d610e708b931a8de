#pragma once

#include "engine/math/Math.h"

#include <vector>

namespace fr
{

// The finger as the car saw it in one physics step.
struct FingerSample
{
    bool isHeld = false;
    // Pixels from the bottom-left, where the finger was (or last was).
    Vec2 position{0.0f};

    bool operator==(const FingerSample&) const = default;
};

// Where the car's body was at the start of one physics step.
struct CarPose
{
    Vec3 position{0.0f};
    Quat rotation = QuatIdentity;

    bool operator==(const CarPose&) const = default;
};

// One run of a stage from GO to its end: the finger for every physics step, the car's pose for
// every c_PoseStride-th, and how it ended.
struct RunRecord
{
    // The ghost, which shows the poses, eases between them.
    static constexpr int c_PoseStride = 4;

    int stage = 0;
    int vehicleNo = 0;
    float fixedDelta = 0.02f;
    // The game clock at GO.
    double startTime = 0.0;
    // Seconds from GO to the goal, or to the fall.
    float raceTime = 0.0f;
    int coins = 0;
    int coinsMax = 0;
    bool isGoal = false;
    // The car's position as the run ended.
    Vec3 finalPosition{0.0f};
    // The finger's screen, which scales the drag.
    Vec2 screenSize{540.0f, 960.0f};
    std::vector<FingerSample> fingers;
    // Taken at the start of steps 0, c_PoseStride, 2 * c_PoseStride...
    std::vector<CarPose> poses;

    bool IsPerfect() const { return isGoal && coins >= coinsMax; }
    bool operator==(const RunRecord&) const = default;
};

} // namespace fr
