/*
 * Turns wall contacts into a turn, a speed rate and a push for the car's driving step. Each update
 * first lets the effects of earlier hits fade and moves the road follower on, then looks for the
 * wall most in the way and applies the deflection worked out for it. Speed rate, push and recovery
 * time carry over between steps, so Begin has to clear them for a new run.
 */
#include "game/vehicle/WallGuard.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneObject.h"
#include "game/data/SceneNames.h"
#include "game/vehicle/WallDeflection.h"

#include <algorithm>
#include <cmath>

namespace fr
{

void WallGuard::Begin(std::vector<Vec3> roadLine)
{
    m_Road = RoadLineFollower(std::move(roadLine));
    m_RecoverTime = 0.0f;
    m_SpeedRate = 1.0f;
    m_Push = Vec3(0.0f);
}

WallGuard::Step WallGuard::Update(PhysicsWorld* world, const RigidBody& body, Vec3 position, Vec3 heading,
                                  float deltaTime)
{
    m_SpeedRate = std::min(1.0f, m_SpeedRate + c_SpeedRegain * deltaTime);
    // Takes a share of what is left: with a 0.02 s step, 2.5 becomes about 2.33, then 2.18. The
    // floor of zero stops a step longer than c_PushTime from reversing the push.
    m_Push *= std::max(0.0f, 1.0f - deltaTime / c_PushTime);
    m_RecoverTime = std::max(0.0f, m_RecoverTime - deltaTime);
    m_Road.Follow(position);
    Step step;
    const std::optional<Vec3> wall = world != nullptr && glm::dot(heading, heading) > 0.0f
                                         ? FindWallInTheWay(*world, body, heading)
                                         : std::nullopt;
    if (wall)
    {
        const WallDeflection::Result deflected =
            WallDeflection::Deflect(heading, *wall, RoadDirection(position));
        // A head-on hit during recovery still turns the car below, but neither slows nor pushes it
        // again.
        if (deflected.hit == WallDeflection::EnHit::HeadOn && m_RecoverTime <= 0.0f)
        {
            m_RecoverTime = c_RecoverTime;
            m_SpeedRate = std::min(m_SpeedRate, c_HeadOnSpeedRate);
            m_Push = *wall * c_PushSpeed;
        }
        else if (deflected.hit == WallDeflection::EnHit::Glancing)
        {
            // A scrape costs speed by how squarely it meets the wall.
            m_SpeedRate = std::min(m_SpeedRate, 1.0f - 0.5f * deflected.impact);
        }
        const float turn =
            DeltaAngle(WallDeflection::HeadingOf(heading), WallDeflection::HeadingOf(deflected.heading));
        // A difference of 20 degrees gives 8 now; the rest is worked out afresh next step, if a
        // wall is still in the way.
        step.turn = std::clamp(turn, -c_TurnPerStep, c_TurnPerStep);
    }
    step.speedRate = m_SpeedRate;
    step.push = m_Push;
    return step;
}

std::optional<Vec3> WallGuard::FindWallInTheWay(PhysicsWorld& world, const RigidBody& body, Vec3 heading)
{
    std::optional<Vec3> found;
    float most = 0.0f;
    const auto consider = [&](const SceneObject* other, Vec3 normal)
    {
        // Only a wall's face: its top and anything flat enough to drive on are ground.
        if (other == nullptr || !other->CompareTag(SceneTags::c_Wall) || std::abs(normal.y) > 0.6f)
        {
            return;
        }
        const Vec3 flat = WallDeflection::Flat(normal);
        const float into = -glm::dot(heading, flat);
        // Starting from zero, this drops faces the car moves along or away from. On a tie the
        // earlier find stays, so a touched wall wins over a swept one.
        if (glm::dot(flat, flat) > 0.0f && into > most)
        {
            found = flat;
            most = into;
        }
    };
    for (const PhysicsWorld::BodyContact& touch : world.ContactsOf(body))
    {
        consider(touch.other, touch.contact.normal);
    }
    if (const std::optional<RaycastHit> ahead = world.SweepBody(body, heading * c_Probe))
    {
        consider(ahead->object, ahead->normal);
    }
    return found;
}

Vec3 WallGuard::RoadDirection(Vec3 position) const
{
    if (m_Road.IsEmpty())
    {
        // With no road direction, a head-on hit is turned along the wall, on the side the car was
        // heading.
        return Vec3(0.0f);
    }
    return WallDeflection::Flat(m_Road.PointAhead(c_LookAhead) - position);
}

} // namespace fr
