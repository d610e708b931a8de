/*
 * Delays, coarsens, blurs and slows the wanted finger place, in that order, with state carried
 * from one Place to the next.
 */
#include "content/vehicle/PlayerHand.h"

#include <algorithm>
#include <cmath>

namespace fr
{

PlayerHand::PlayerHand(const PlayerHandSettings& settings, float stepTime)
    : m_Settings(settings), m_StepTime(stepTime), m_Random(settings.seed), m_Miss(0.0f, 1.0f)
{
}

float PlayerHand::Place(float finger, float wanted)
{
    m_Seen.push_back(wanted);
    const auto lateFrames = static_cast<std::size_t>(std::lround(m_Settings.reactionDelay / m_StepTime));
    // A delay of 0.1 at a step of 0.02 keeps 6 places, the front one 5 frames old.
    while (m_Seen.size() > lateFrames + 1)
    {
        m_Seen.pop_front();
    }
    m_SinceRevision += m_StepTime;
    const float revisionTime = m_Settings.updateRate > 0.0f ? 1.0f / m_Settings.updateRate : 0.0f;
    // Half a step of slack keeps rounding in the summed time from putting a revision off by a
    // frame.
    if (!m_isAiming || m_SinceRevision >= revisionTime - m_StepTime * 0.5f)
    {
        m_Aim = m_Seen.front() + m_Settings.noise * m_Miss(m_Random);
        m_SinceRevision = 0.0f;
        m_isAiming = true;
    }
    if (m_Settings.fingerSpeed <= 0.0f)
    {
        return m_Aim;
    }
    const float reach = m_Settings.fingerSpeed * m_StepTime;
    return finger + std::clamp(m_Aim - finger, -reach, reach);
}

} // namespace fr
