/*
 * Builds one object with a child particle system for every pooled effect, grouped by pickup level,
 * and gives the groups to a GotEffectCtrl on the same object. Level 0 uses the coin's own burst
 * and level 1 the larger one, with three effects each.
 */
#include "content/course/GotEffects.h"

#include "content/course/CoinTemplate.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "game/course/GotEffectCtrl.h"

#include <string>
#include <vector>

namespace fr
{

namespace
{

constexpr int c_EffectsPerLevel = 3;

// The larger pickup: more sparks, thrown further.
ParticleSystem::Settings LargeBurst()
{
    // Starts from the coin's settings, so whatever is not overridden here follows later changes to
    // the coin.
    ParticleSystem::Settings burst = CoinTemplate::BurstSettings();
    burst.startSpeed = {5.0f, 9.0f};
    burst.startSize = {0.35f, 0.7f};
    burst.bursts = {{0.0f, 36}};
    // Must hold the whole burst: 36 sparks fit under 48.
    burst.maxParticles = 48;
    return burst;
}

} // namespace

GotEffectCtrl& GotEffects::Create(SceneManager& scenes)
{
    SceneObject& object = scenes.CreateObject(c_ObjectName);
    const ParticleSystem::Settings levels[] = {CoinTemplate::BurstSettings(), LargeBurst()};
    std::vector<GotEffectCtrl::ParticleGroup> groups;
    for (std::size_t level = 0; level < std::size(levels); ++level)
    {
        GotEffectCtrl::ParticleGroup& group = groups.emplace_back();
        for (int i = 0; i < c_EffectsPerLevel; ++i)
        {
            SceneObject& effect =
                object.CreateChild("Level" + std::to_string(level) + "Effect" + std::to_string(i));
            group.m_Particles.emplace_back(effect.AddComponent<ParticleSystem>(levels[level]));
            // Effects wait switched off until they are needed.
            effect.SetActive(false);
        }
    }
    GotEffectCtrl& ctrl = object.AddComponent<GotEffectCtrl>();
    // A group's place in the vector is its level, so the order of the levels array matters.
    ctrl.SetEffectGroups(std::move(groups));
    return ctrl;
}

} // namespace fr
