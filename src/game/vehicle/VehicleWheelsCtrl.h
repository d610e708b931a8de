#pragma once

#include "engine/scene/Component.h"

#include <array>
#include <vector>

namespace fr
{

class PlayerCtrl;
class RigidBody;

// On a vehicle model under the player: fits the player's four wheels (their suspension, smoke
// and skid marks) and the body's mass to this model when it is shown, and turns the model's own
// wheels, rolling with the road speed and the front pair steering with the turn rate.
class VehicleWheelsCtrl : public Component
{
public:
    struct Wheel
    {
        Ref<SceneObject> object; // a node at the wheel's centre, turning about its X axis
        float radius = 0.4f;     // model space
        bool isFront = false;
    };
    struct Settings
    {
        std::vector<Wheel> wheels;
        // The wheels the player's four stand on, in its order: front left, front right, rear left,
        // rear right.
        std::array<int, 4> corners{};
        float mass = 1000.0f;
    };

    // Suspension geometry, the same for every model: the spring's top sits this far above the
    // wheel's centre, and at rest the spring is compressed by c_RestCompression of c_Travel.
    static constexpr float c_Travel = 0.4f;
    static constexpr float c_RestCompression = 0.15f;
    // The player's wheel nodes sit a hair above the tyre's centre, so that smoke and marks start
    // just above the road instead of in it.
    static constexpr float c_MarkLift = 0.03f;
    static constexpr float c_SteerLock = 28.0f;

    VehicleWheelsCtrl() = default;
    explicit VehicleWheelsCtrl(Settings settings) : m_Settings(std::move(settings)) {}
    VehicleWheelsCtrl(const VehicleWheelsCtrl& other) : Component(other), m_Settings(other.m_Settings) {}

    const Settings& GetSettings() const { return m_Settings; }

    void OnCloned(const CloneMap& map) override;
    // Fits the player before the first physics step that carries this model.
    void OnStart() override;
    void OnFixedUpdate() override;

    // Spin of each wheel in degrees, in the order of the settings.
    const std::vector<float>& GetSpins() const { return m_Spins; }

private:
    void FitPlayer();

    Settings m_Settings;
    std::vector<float> m_Spins;
};

} // namespace fr
