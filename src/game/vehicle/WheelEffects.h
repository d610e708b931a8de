#pragma once

#include "engine/scene/Component.h"

namespace fr
{

class AudioSource;
class ParticleSystem;
class WheelCollider;

// One wheel's skid: tyre smoke at the contact point, the skid sound, and a skid mark that rides
// with the tyre while it skids and stays on the road afterwards. Needs a wheel collider and an
// audio source on its own object.
class WheelEffects : public Component
{
public:
    WheelEffects() = default;
    explicit WheelEffects(Ref<SceneObject> skidTrailTemplate) : SkidTrailTemplate(skidTrailTemplate) {}
    WheelEffects(const WheelEffects& other) : Component(other), SkidTrailTemplate(other.SkidTrailTemplate) {}

    // Setting: one skid mark, a trail that draws behind its node while it moves.
    Ref<SceneObject> SkidTrailTemplate;

    // One smoke particle at the contact point; starts a skid mark when none is drawing.
    void EmitTyreSmoke();
    void PlayAudio();
    void StopAudio();
    void StartSkidTrail();
    // Leaves the mark on the road where it was drawn.
    void EndSkidTrail();
    // Ends the mark and removes every mark any wheel has left.
    void DeleteSkitTrail();

    bool IsSkidding() const { return m_isSkidding; }
    // Follows PlayAudio and StopAudio, not whether the clip is still audible.
    bool IsPlayingAudio() const { return m_isPlayingAudio; }

    // The holder of finished marks, shared by every wheel; made by the first wheel that needs it.
    static SceneObject* GetSkidTrailsDetachedParent();

    void OnStart() override;

private:
    SceneObject* SkidTrailsDetachedParent();

    ParticleSystem* m_SkidParticles = nullptr;
    bool m_isSkidding = false;
    bool m_isPlayingAudio = false;
    AudioSource* m_AudioSource = nullptr;
    Ref<SceneObject> m_SkidTrail;
    WheelCollider* m_WheelCollider = nullptr;
};

} // namespace fr
