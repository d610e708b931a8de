#pragma once

#include <vector>

namespace fr
{

class Animator;
class CollectableGenerator;
class CollectablesCtrl;
class SceneObject;

// The coin pool of the game scene: copies of one coin template under one parent, never shrunk,
// re-laid on the course's coin positions at every run reset. The three lists run in parallel:
// entry i of each describes the same coin. The game scene controller owns the pool.
class CollectablePool
{
public:
    // Scene settings.
    const SceneObject* m_CollectablesTemplate = nullptr;
    SceneObject* m_CollectablesParent = nullptr;

    std::vector<SceneObject*> m_Collectables;
    std::vector<Animator*> m_CollectableAnims;         // null where a coin has none
    std::vector<CollectablesCtrl*> m_CollectableCtrls; // null where a coin has none

    int GetCount() const { return static_cast<int>(m_Collectables.size()); }

    // Copies the template under the parent and appends the copy; null without a template.
    SceneObject* AddCoin(bool isActive);

    // Places the pool on every active coin position of the scene, creating coins while there are
    // fewer than positions and hiding the rest. The filler is held off meanwhile.
    void SetupCollectables(CollectableGenerator* generator);
};

} // namespace fr
