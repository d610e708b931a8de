/*
 * Runs one wheel's smoke, squeal and skid mark. A smoke call moves the car's shared emitter to
 * this wheel before emitting, and opens a mark if none is open. Ending the skid hands the mark
 * from the wheel to a holder object shared by all wheels, and deleting empties that holder. The
 * squeal has its own flag, apart from the skid state, so a caller must stop it separately.
 */
#include "game/vehicle/WheelEffects.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/SceneManager.h"

#include <string>

namespace fr
{

namespace
{

// Shared by every wheel of every vehicle; reads null once its scene is gone.
Ref<SceneObject> s_SkidTrailsDetachedParent;

constexpr const char* c_DetachedParentName = "Skid Trails - Detached";

// Climbs to the root of the hierarchy, so the emitter is found wherever it sits in the car; an
// object without a parent is its own root.
SceneObject& TopmostObject(SceneObject& object)
{
    SceneObject* top = &object;
    while (top->GetParent() != nullptr)
    {
        top = top->GetParent();
    }
    return *top;
}

} // namespace

SceneObject* WheelEffects::GetSkidTrailsDetachedParent()
{
    return s_SkidTrailsDetachedParent.Get();
}

SceneObject* WheelEffects::SkidTrailsDetachedParent()
{
    // Made on first use, and made anew once an earlier holder has gone with its scene and the
    // reference reads null.
    if (!s_SkidTrailsDetachedParent)
    {
        s_SkidTrailsDetachedParent = &GetObject().GetManager().CreateObject(c_DetachedParentName);
    }
    return s_SkidTrailsDetachedParent.Get();
}

void WheelEffects::OnStart()
{
    // All wheels of a car find the same emitter and share it.
    m_SkidParticles = TopmostObject(GetObject()).GetComponentInChildren<ParticleSystem>();
    if (m_SkidParticles == nullptr)
    {
        Log::Warning(GetObject().GetName() + " no particle system found on car to generate smoke particles");
    }
    else
    {
        // Particles come only from EmitTyreSmoke.
        m_SkidParticles->Stop();
    }
    m_WheelCollider = GetComponent<WheelCollider>();
    m_AudioSource = GetComponent<AudioSource>();
    m_isPlayingAudio = false;
    SkidTrailsDetachedParent();
}

void WheelEffects::EmitTyreSmoke()
{
    const float radius = m_WheelCollider != nullptr ? m_WheelCollider->GetRadius() : 0.0f;
    if (m_SkidParticles != nullptr)
    {
        // Placed right before emitting, since another wheel may have moved the emitter. The offset
        // follows the wheel's own up axis, so it also fits a tilted car.
        m_SkidParticles->GetNode().SetPosition(GetNode().GetPosition() - GetNode().GetUp() * radius);
        m_SkidParticles->Emit(1);
    }
    if (!m_isSkidding)
    {
        StartSkidTrail();
    }
}

void WheelEffects::PlayAudio()
{
    if (m_AudioSource != nullptr)
    {
        m_AudioSource->Play();
    }
    // Set even without an audio source, so the one-squeal check in PlayerWheelEfxCtrl still counts
    // this wheel as playing.
    m_isPlayingAudio = true;
}

void WheelEffects::StopAudio()
{
    if (m_AudioSource != nullptr)
    {
        m_AudioSource->Stop();
    }
    m_isPlayingAudio = false;
}

void WheelEffects::StartSkidTrail()
{
    // Set before the template check, so a wheel without a template counts as skidding and
    // EmitTyreSmoke does not try again on its next call.
    m_isSkidding = true;
    const SceneObject* source = SkidTrailTemplate.Get();
    if (source == nullptr)
    {
        return;
    }
    const float radius = m_WheelCollider != nullptr ? m_WheelCollider->GetRadius() : 0.0f;
    SceneObject& trail = GetObject().GetManager().Instantiate(*source, &GetObject());
    // At the tyre's contact point, riding with the wheel.
    trail.GetNode().SetLocalPosition({0.0f, -radius, 0.0f});
    m_SkidTrail = &trail;
}

void WheelEffects::EndSkidTrail()
{
    // m_SkidTrail is not cleared when a mark ends; this test keeps a repeated call from moving a
    // finished mark again.
    if (!m_isSkidding)
    {
        return;
    }
    m_isSkidding = false;
    if (SceneObject* trail = m_SkidTrail.Get())
    {
        trail->SetParent(SkidTrailsDetachedParent(), true);
    }
}

void WheelEffects::DeleteSkitTrail()
{
    // Ending first puts a mark still being drawn into the holder, so the loop below removes it
    // too.
    EndSkidTrail();
    SceneObject* holder = GetSkidTrailsDetachedParent();
    if (holder == nullptr)
    {
        return;
    }
    // Destruction waits for the end of the frame, so the children stay put while we walk them.
    for (int i = 0; i < holder->GetChildCount(); ++i)
    {
        GetObject().GetManager().Destroy(holder->GetChild(i));
    }
}

} // namespace fr
