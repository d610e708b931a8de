#pragma once

#include "engine/scene/Component.h"

namespace fr
{

class CollectablePool;

// Fills the coin pool while the title menu is up: every physics step starts a filler routine,
// and each adds one hidden coin while the pool is short of m_GenerateNum, then waits 16 seconds.
class CollectableGenerator : public Component
{
public:
    static constexpr float c_WaitSeconds = 16.0f;

    CollectableGenerator() = default;
    // Copies the settings; a copy is stopped and knows no pool until told.
    CollectableGenerator(const CollectableGenerator& other)
        : Component(other), m_GenerateNum(other.m_GenerateNum)
    {
    }

    // The scene controller that owns the pool; the filler does nothing without it.
    void SetSceneCtrl(Component* sceneCtrl, CollectablePool* pool);
    int GetGenerateNum() const { return m_GenerateNum; }
    void SetGenerateNum(int count) { m_GenerateNum = count; }

    bool IsStart() const { return m_isStart; }
    void SetIsStart(bool isStart) { m_isStart = isStart; }
    int GetLoopCount() const { return m_LoopCount; }

    void OnFixedUpdate() override;

private:
    Routine Generate();

    Ref<Component> m_SceneCtrl;
    CollectablePool* m_Pool = nullptr;
    int m_GenerateNum = 50;
    int m_LoopCount = 0;
    WaitSeconds m_Wait{c_WaitSeconds};
    bool m_isStart = false;
};

} // namespace fr
