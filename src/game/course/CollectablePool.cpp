/*
 * Grows the coin pool by copying a template and lays the coins out on the scene's tagged
 * positions. SetupCollectables tops the pool up through AddCoin, places and restarts one coin per
 * position, then hides the surplus. AddCoin appends to the three lists together, which is what
 * lets one index reach a coin, its animator and its controller.
 */
#include "game/course/CollectablePool.h"

#include "engine/animation/Animator.h"
#include "engine/scene/SceneManager.h"
#include "game/course/CollectableGenerator.h"
#include "game/course/CollectablesCtrl.h"
#include "game/data/SceneNames.h"

namespace fr
{

SceneObject* CollectablePool::AddCoin(bool isActive)
{
    if (m_CollectablesTemplate == nullptr)
    {
        return nullptr;
    }
    SceneObject& coin =
        m_CollectablesTemplate->GetManager().Instantiate(*m_CollectablesTemplate, m_CollectablesParent);
    m_Collectables.push_back(&coin);
    // A null is stored as well, since skipping it would shift the later entries against
    // m_Collectables.
    m_CollectableAnims.push_back(coin.GetComponentInChildren<Animator>(true));
    m_CollectableCtrls.push_back(coin.GetComponent<CollectablesCtrl>());
    if (!isActive)
    {
        coin.SetActive(false);
    }
    return &coin;
}

void CollectablePool::SetupCollectables(CollectableGenerator* generator)
{
    const bool wasStarted = generator != nullptr && generator->IsStart();
    if (generator != nullptr)
    {
        generator->SetIsStart(false);
    }
    // Either scene object can lead to the manager. With neither, there are no positions and the
    // whole pool is hidden.
    SceneManager* scenes = m_CollectablesTemplate != nullptr ? &m_CollectablesTemplate->GetManager()
                           : m_CollectablesParent != nullptr ? &m_CollectablesParent->GetManager()
                                                             : nullptr;
    const std::vector<SceneObject*> positions = scenes != nullptr
                                                    ? scenes->FindObjectsWithTag(SceneTags::c_CollectablesPos)
                                                    : std::vector<SceneObject*>{};
    // 30 positions and 20 pooled coins add 10. The null check ends the loop when there is no
    // template to copy.
    while (GetCount() < static_cast<int>(positions.size()) && AddCoin(true) != nullptr)
    {
    }
    const std::size_t placed = std::min(positions.size(), m_Collectables.size());
    for (std::size_t i = 0; i < placed; ++i)
    {
        const Node& spot = positions[i]->GetNode();
        m_Collectables[i]->GetNode().SetPlacement(spot.GetPosition(), spot.GetRotation());
        if (CollectablesCtrl* ctrl = m_CollectableCtrls[i])
        {
            ctrl->Restart();
        }
        if (Animator* anim = m_CollectableAnims[i])
        {
            anim->Play(CollectablesCtrl::c_WaitState, 0, 0.0f);
        }
    }
    for (std::size_t i = placed; i < m_Collectables.size(); ++i)
    {
        m_Collectables[i]->SetActive(false);
    }
    if (generator != nullptr)
    {
        // Restored rather than switched on, so a filler that was stopped before stays stopped.
        generator->SetIsStart(wasStarted);
    }
}

} // namespace fr
