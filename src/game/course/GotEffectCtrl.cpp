/*
 * Restarts a particle system from the level's group at the given position, moving on by one system
 * with each effect.
 */
#include "game/course/GotEffectCtrl.h"

#include "engine/render/ParticleSystem.h"

namespace fr
{

void GotEffectCtrl::Play(int level, Vec3 position)
{
    if (level < 0 || m_EffectGroups.empty())
    {
        return;
    }
    const std::size_t group = std::min(static_cast<std::size_t>(level), m_EffectGroups.size() - 1);
    const auto& particles = m_EffectGroups[group].m_Particles;
    if (particles.empty())
    {
        return;
    }
    // Groups can differ in size, so the shared index is checked against this one: index 5 in a
    // group of 4 becomes 0.
    if (m_EfxIndex >= static_cast<int>(particles.size()))
    {
        m_EfxIndex = 0;
    }
    if (ParticleSystem* particle = particles[static_cast<std::size_t>(m_EfxIndex)].Get())
    {
        particle->GetNode().SetPosition(position);
        particle->GetObject().SetActive(true);
        particle->Clear();
        particle->Play();
    }
    ++m_EfxIndex;
}

} // namespace fr
