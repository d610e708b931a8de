#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

#include <vector>

namespace fr
{

class ParticleSystem;

// Plays pickup effects from pools of particle systems, one pool per effect level, reusing the
// systems in turn.
class GotEffectCtrl : public Component
{
public:
    struct ParticleGroup
    {
        std::vector<Ref<ParticleSystem>> m_Particles;
    };

    void SetEffectGroups(std::vector<ParticleGroup> groups) { m_EffectGroups = std::move(groups); }
    const std::vector<ParticleGroup>& GetEffectGroups() const { return m_EffectGroups; }
    int GetEfxIndex() const { return m_EfxIndex; }

    // One effect of the level (the last group beyond the last level) at a world position.
    void Play(int level, Vec3 position);

private:
    std::vector<ParticleGroup> m_EffectGroups;
    int m_EfxIndex = 0; // shared by all groups
};

} // namespace fr
