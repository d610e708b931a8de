#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

#include <vector>

namespace fr
{

class PlayerCtrl;
class RigidBody;
class WheelCollider;

// On the player's vehicle: keeps the car on its wheels, the way a low centre of mass and stiff
// anti-roll bars would. Each physics step it turns the body's up axis toward the road under the
// wheels, or toward the sky while no wheel touches anything (over a jump, or lying on its side,
// from where it rolls back onto its wheels), and damps rolling and pitching. Yaw is left alone:
// that is the steering's. A failed run is left to the physics.
class VehicleUprightCtrl : public Component
{
public:
    struct Settings
    {
        // Angular acceleration per radian of tilt, and per radian per second of tilting, while on
        // the road and while in the air.
        float roadStiffness = 40.0f;
        float roadDamping = 10.0f;
        float airStiffness = 12.0f;
        float airDamping = 4.0f;
    };

    VehicleUprightCtrl() = default;
    explicit VehicleUprightCtrl(const Settings& settings) : m_Settings(settings) {}
    VehicleUprightCtrl(const VehicleUprightCtrl& other) : Component(other), m_Settings(other.m_Settings) {}

    void OnCreate() override;
    void OnFixedUpdate() override;

    // The up axis the body was turned toward in the last step.
    Vec3 GetTargetUp() const { return m_TargetUp; }
    bool IsOnRoad() const { return m_isOnRoad; }

private:
    Settings m_Settings;
    RigidBody* m_RigidBody = nullptr;
    const PlayerCtrl* m_Player = nullptr;
    std::vector<const WheelCollider*> m_Wheels;
    Vec3 m_TargetUp{0.0f, 1.0f, 0.0f};
    bool m_isOnRoad = false;
};

} // namespace fr
