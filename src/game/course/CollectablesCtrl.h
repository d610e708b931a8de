#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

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
    // Copies no references: a copy finds its own parts on its first active frame.
    CollectablesCtrl(const CollectablesCtrl& other) : Component(other) {}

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
};

} // namespace fr
