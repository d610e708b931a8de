#include "game/course/CollectableGenerator.h"

#include "game/course/CollectablePool.h"

namespace fr
{

void CollectableGenerator::SetSceneCtrl(Component* sceneCtrl, CollectablePool* pool)
{
    m_SceneCtrl.Reset(sceneCtrl);
    m_Pool = sceneCtrl != nullptr ? pool : nullptr;
}

void CollectableGenerator::OnFixedUpdate()
{
    if (m_isStart)
    {
        StartRoutine("Generate", Generate());
    }
}

Routine CollectableGenerator::Generate()
{
    if (!m_SceneCtrl || m_Pool == nullptr)
    {
        co_return;
    }
    m_LoopCount = m_Pool->GetCount();
    // Routines started in earlier steps share the count; each new one resets it to the pool's size.
    while (m_LoopCount < m_GenerateNum && m_isStart && m_SceneCtrl)
    {
        if (m_Pool->AddCoin(false) == nullptr)
        {
            co_return;
        }
        co_await m_Wait;
        ++m_LoopCount;
    }
}

} // namespace fr
