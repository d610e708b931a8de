#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

#include <functional>
#include <string_view>

namespace fr
{

class Animator;
class AudioSource;
class ParticleSystem;
class SphereCollider;

// One coin: hit by the vehicle's trigger test, it plays its pickup (particles, animation,
// sound, a vibration pulse when the player allows it) and hides once the animation has ended.
class CollectablesCtrl : public Component
{
public:
    static constexpr std::string_view c_WaitState = "CollectablesWaitAnim";
    static constexpr std::string_view c_EndState = "End";
    static constexpr std::string_view c_GotTrigger = "IsGot";

    CollectablesCtrl() = default;
    CollectablesCtrl(const CollectablesCtrl& other) : Component(other), m_Vibration(other.m_Vibration) {}

    // What gives one vibration pulse; set by the scene, none keeps the coin still.
    void SetVibration(std::function<void()> vibration) { m_Vibration = std::move(vibration); }

    // Back on the course: trigger on, pickup burst hidden, shown.
    void Restart();
    // The vehicle touched the coin.
    void Got();
    bool IsGot() const { return m_isGot; }
    Vec3 GetFirstPos() const { return m_FirstPos; }

    void OnStart() override;
    void OnFixedUpdate() override;

private:
    Ref<SphereCollider> m_Collider;
    Ref<ParticleSystem> m_Particle;
    Ref<Animator> m_Anim;
    Ref<AudioSource> m_Audio;
    bool m_isGot = false;
    Vec3 m_FirstPos{0.0f};
    Quat m_FirstRot = QuatIdentity;
    std::function<void()> m_Vibration;
};

} // namespace fr
