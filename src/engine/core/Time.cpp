#include "engine/core/Time.h"

#include <algorithm>

namespace fr
{

void Time::BeginFrame(float unscaledDelta, double realTime)
{
    m_unscaledDeltaTime = std::clamp(unscaledDelta, 0.0f, m_maximumDeltaTime);
    m_deltaTime = m_unscaledDeltaTime * m_timeScale;
    m_frameTime += m_deltaTime;
    m_unscaledTime += m_unscaledDeltaTime;
    m_realTime = realTime;
    ++m_frameCount;
}

bool Time::IsFixedStepDue() const
{
    // Fixed time catches up with frame time; the tolerance absorbs rounding in the sum of deltas.
    const double next = static_cast<double>(m_fixedStepCount + 1) * m_fixedDeltaTime;
    return next <= m_frameTime + 1e-7;
}

void Time::BeginFixedStep()
{
    ++m_fixedStepCount;
    m_isInFixedStep = true;
}

} // namespace fr
