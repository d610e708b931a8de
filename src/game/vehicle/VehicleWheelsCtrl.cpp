/*
 * Fits the player's car to the shown vehicle model and turns the model's own wheels. OnStart sizes
 * the spin list, then sets the mass of the body found through the parents and the place and
 * suspension of the player's wheels. From then on a physics step turns the body's forward speed
 * into wheel spin and the smoothed turn rate into front wheel yaw.
 */
#include "game/vehicle/VehicleWheelsCtrl.h"

#include "engine/core/Time.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "engine/scene/SceneObject.h"
#include "game/vehicle/PlayerCtrl.h"
#include "game/vehicle/PlayerWheelEfxCtrl.h"
#include "game/vehicle/WheelEffects.h"

#include <cmath>

namespace fr
{

namespace
{

constexpr float c_Gravity = 9.81f;
// Of the critical damping of a quarter of the car on its spring: settles a bump in one rebound.
constexpr float c_DampingRatio = 0.9f;

} // namespace

void VehicleWheelsCtrl::OnCloned(const CloneMap& map)
{
    for (Wheel& wheel : m_Settings.wheels)
    {
        wheel.object = map.Remap(wheel.object);
    }
}

void VehicleWheelsCtrl::OnStart()
{
    // OnFixedUpdate indexes this list by wheel, so it must match the settings before the first
    // step.
    m_Spins.assign(m_Settings.wheels.size(), 0.0f);
    FitPlayer();
}

void VehicleWheelsCtrl::FitPlayer()
{
    RigidBody* body = GetObject().GetComponentInParent<RigidBody>();
    const PlayerWheelEfxCtrl* efx = GetObject().GetComponentInParent<PlayerWheelEfxCtrl>();
    if (body == nullptr || efx == nullptr)
    {
        return;
    }
    body->SetMass(m_Settings.mass);
    const float scale = GetNode().GetLossyScale().y;
    // Each corner carries a quarter of the car at rest.
    const float spring = m_Settings.mass * 0.25f * c_Gravity / c_RestCompression;
    // Critical damping is 2 * sqrt(spring * mass), here with a quarter of the mass. For a mass of
    // 1000 the spring is 250 * 9.81 / 0.15 = 16350 and the damper about 3639.
    const float damper = 2.0f * c_DampingRatio * std::sqrt(spring * m_Settings.mass * 0.25f);
    const Node& bodyNode = body->GetNode();
    for (std::size_t i = 0; i < PlayerWheelEfxCtrl::c_WheelMax; ++i)
    {
        WheelEffects* effects = efx->GetWheelEffects()[i].Get();
        const int index = m_Settings.corners[i];
        // A corner with no effects or an index outside the wheel list is skipped and keeps its
        // earlier fit.
        if (effects == nullptr || index < 0 || index >= static_cast<int>(m_Settings.wheels.size()))
        {
            continue;
        }
        const Wheel& wheel = m_Settings.wheels[static_cast<std::size_t>(index)];
        SceneObject* model = wheel.object.Get();
        if (model == nullptr)
        {
            continue;
        }
        const float radius = wheel.radius * scale;
        Node& node = effects->GetNode();
        // The model wheel's world position is brought into the body's space and set as a local
        // position, so the effects node's parent must share that space.
        node.SetLocalPosition(bodyNode.InverseTransformPoint(model->GetNode().GetPosition()) +
                              Vec3(0.0f, c_MarkLift, 0.0f));
        if (WheelCollider* collider = effects->GetComponent<WheelCollider>())
        {
            // The ray runs from the spring's top down to the tyre at full extension.
            collider->SetRadius(radius);
            // The node already sits c_MarkLift above the wheel's centre, so that is taken off: 0.4
            // - 0.15 - 0.03 = 0.22 above the node, or 0.25 above the centre. A spring compressed
            // by 0.15 of its 0.4 is 0.25 long and ends right at the centre.
            collider->SetCenter({0.0f, c_Travel - c_RestCompression - c_MarkLift, 0.0f});
            collider->SetSuspensionDistance(c_Travel);
            collider->SetSpring(spring);
            collider->SetDamper(damper);
        }
    }
}

void VehicleWheelsCtrl::OnFixedUpdate()
{
    const PlayerCtrl* player = GetObject().GetComponentInParent<PlayerCtrl>();
    const RigidBody* body = GetObject().GetComponentInParent<RigidBody>();
    if (body == nullptr)
    {
        return;
    }
    // Rolling with the road: the body's speed along its own heading.
    const float roadSpeed = glm::dot(body->GetVelocity(), body->GetNode().GetForward());
    // Lean is positive to the left while yaw grows to the right, hence the minus: full left gives
    // -28 degrees.
    const float steer = player != nullptr ? -player->GetSteering().m_Lean * c_SteerLock : 0.0f;
    const float scale = GetNode().GetLossyScale().y;
    const float delta = GetTime().DeltaTime();
    for (std::size_t i = 0; i < m_Settings.wheels.size(); ++i)
    {
        const Wheel& wheel = m_Settings.wheels[i];
        SceneObject* object = wheel.object.Get();
        if (object == nullptr || wheel.radius <= 0.0f)
        {
            continue;
        }
        // Distance over radius is the angle in radians: speed 10 for 0.02 s on a radius of 0.4 at
        // scale 1 is 0.5, about 28.6 degrees. Wrapping at a full turn keeps the float from losing
        // precision on a long drive.
        m_Spins[i] = std::fmod(m_Spins[i] + glm::degrees(roadSpeed * delta / (wheel.radius * scale)), 360.0f);
        object->GetNode().SetLocalRotation(EulerToQuat(m_Spins[i], wheel.isFront ? steer : 0.0f, 0.0f));
    }
}

} // namespace fr
