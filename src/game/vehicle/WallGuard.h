#pragma once

#include "engine/math/Math.h"
#include "game/course/RoadLineFollower.h"

#include <optional>
#include <vector>

namespace fr
{

class PhysicsWorld;
class RigidBody;

// Keeps a driven car from being held by a wall. Each driving step it looks for a wall face in the
// car's way (touched, or met within c_Probe by the body's own sweep, which stops a car short of a
// wall it drives square into): a glancing hit turns the car along the wall and costs a little
// speed; a head-on one halves the speed, pushes the car back and turns it toward the road ahead.
// The car turns at most c_TurnPerStep a step, and only while a wall is in the way, so a car that
// clips a barrier's corner is clear of it after a step or two.
class WallGuard
{
public:
    static constexpr float c_TurnPerStep = 8.0f;
    // A head-on hit: the speed drops to c_HeadOnSpeedRate and comes back at c_SpeedRegain a
    // second; the push back starts at c_PushSpeed and fades over c_PushTime; at most once in
    // c_RecoverTime.
    static constexpr float c_HeadOnSpeedRate = 0.5f;
    static constexpr float c_SpeedRegain = 1.0f;
    static constexpr float c_PushSpeed = 2.5f;
    static constexpr float c_PushTime = 0.3f;
    static constexpr float c_RecoverTime = 0.5f;
    // How far ahead along the road a car turned off a wall heads, and how close ahead a wall counts.
    static constexpr float c_LookAhead = 8.0f;
    static constexpr float c_Probe = 0.5f;

    // What one step asks of the car.
    struct Step
    {
        float turn = 0.0f; // degrees to the right
        float speedRate = 1.0f;
        Vec3 push{0.0f};
    };

    // A fresh run on a course whose road line (world points, entry to goal) is this.
    void Begin(std::vector<Vec3> roadLine);
    // heading is the car's flat travel direction.
    Step Update(PhysicsWorld* world, const RigidBody& body, Vec3 position, Vec3 heading, float deltaTime);
    // The car's place along the road, followed every step.
    const RoadLineFollower& GetRoad() const { return m_Road; }

private:
    // The flat normal of the wall face most in the way of heading, if any.
    static std::optional<Vec3> FindWallInTheWay(PhysicsWorld& world, const RigidBody& body, Vec3 heading);
    Vec3 RoadDirection(Vec3 position) const;

    RoadLineFollower m_Road;
    float m_RecoverTime = 0.0f;
    float m_SpeedRate = 1.0f;
    Vec3 m_Push{0.0f};
};

} // namespace fr
