/*
 * Takes a coin through its pickup: Got() switches off the collider, starts the effects and sets
 * m_isGot, and OnFixedUpdate() then waits for the animation's end state before it puts the coin
 * back and hides it. Restart() makes the coin collectable again. Both work with the components
 * OnStart() found, and a component that is null just has its step skipped.
 */
#include "game/course/CollectablesCtrl.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "game/audio/SmartPhoneVibration.h"
#include "game/data/GameContext.h"
#include "game/data/GameParam.h"

namespace fr
{

void CollectablesCtrl::OnStart()
{
    SceneObject& coin = GetObject();
    m_Collider = coin.GetComponent<SphereCollider>();
    m_Particle = coin.GetComponentInChildren<ParticleSystem>(true);
    m_Anim = coin.GetComponentInChildren<Animator>(true);
    m_Audio = coin.GetComponent<AudioSource>();
    m_FirstPos = GetNode().GetPosition();
    m_FirstRot = GetNode().GetRotation();
}

void CollectablesCtrl::Restart()
{
    if (SphereCollider* collider = m_Collider.Get())
    {
        collider->SetIsEnabled(true);
    }
    if (ParticleSystem* particle = m_Particle.Get())
    {
        particle->GetObject().SetActive(false);
        particle->Stop();
    }
    // Drops a pickup still in progress; otherwise a later physics step would hide the coin again.
    m_isGot = false;
    GetObject().SetActive(true);
}

void CollectablesCtrl::Got()
{
    // Off first, so that the coin cannot be counted twice.
    if (SphereCollider* collider = m_Collider.Get())
    {
        collider->SetIsEnabled(false);
    }
    if (ParticleSystem* particle = m_Particle.Get())
    {
        particle->GetObject().SetActive(true);
        particle->Play();
    }
    if (Animator* anim = m_Anim.Get())
    {
        anim->SetTrigger(c_GotTrigger);
    }
    if (AudioSource* audio = m_Audio.Get())
    {
        audio->Play();
    }
    if (GameParam::Instance(*this).GetProgress().GetSaveData().m_isUseVibration)
    {
        SmartPhoneVibration::Vibration(*GameContext::Of(GetEngine()).GetServices().vibrator);
    }
    m_isGot = true;
}

void CollectablesCtrl::OnFixedUpdate()
{
    if (!m_isGot)
    {
        return;
    }
    // Without an animator there is nothing to wait for, and the coin is hidden on the first
    // physics step after the pickup.
    if (const Animator* anim = m_Anim.Get();
        anim != nullptr && !anim->GetCurrentAnimatorStateInfo(0).IsName(c_EndState))
    {
        return;
    }
    if (SphereCollider* collider = m_Collider.Get())
    {
        // Undoes what Got() switched off, so the collider is ready when the coin is next
        // activated, even without Restart().
        collider->SetIsEnabled(true);
    }
    m_isGot = false;
    GetNode().SetPlacement(m_FirstPos, m_FirstRot);
    GetObject().SetActive(false);
}

} // namespace fr
