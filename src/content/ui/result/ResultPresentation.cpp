#include "content/ui/result/ResultPresentation.h"

#include "engine/core/Time.h"
#include "engine/math/Math.h"

#include <algorithm>
#include <cmath>

namespace fr
{
namespace
{

// 0 -> 1 with a little overshoot, so a panel lands with a bounce.
float PopScale(float t)
{
    const float u = std::clamp(t, 0.0f, 1.0f) - 1.0f;
    constexpr float overshoot = 2.2f;
    return 1.0f + u * u * ((overshoot + 1.0f) * u + overshoot);
}

} // namespace

void ResultPresentation::OnEnable()
{
    m_Elapsed = 0.0f;
    m_NextStep = 0;
}

void ResultPresentation::OnUpdate()
{
    m_Elapsed += GetTime().DeltaTime();
    while (m_NextStep < m_Steps.size() && m_Steps[m_NextStep].time <= m_Elapsed)
    {
        if (SceneObject* target = m_Steps[m_NextStep].target.Get())
        {
            target->SetActive(true);
        }
        ++m_NextStep;
    }
    for (std::size_t i = 0; i < m_NextStep; ++i)
    {
        SceneObject* target = m_Steps[i].target.Get();
        const float t = (m_Elapsed - m_Steps[i].time) / c_PopSeconds;
        // A while past the end, so the last frame of the pop always lands on full size.
        if (target != nullptr && t < 2.0f)
        {
            target->GetNode().SetLocalScale(Vec3(std::max(PopScale(t), 0.01f)));
        }
    }
}

} // namespace fr
