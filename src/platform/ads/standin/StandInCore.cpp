#include "platform/ads/standin/StandInCore.h"

#include <algorithm>

namespace fr
{

StandInLoadPolicy::StandInLoadPolicy(const StandInNetworkSettings& settings, std::uint32_t seed)
    : m_settings(settings), m_random(seed)
{
}

bool StandInLoadPolicy::NextSucceeds()
{
    ++m_answered;
    if (m_answered <= m_settings.loadFailures)
    {
        return false;
    }
    // Drawn even at a fill rate of 0 or 1, so that a run's draws do not depend on it.
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(m_random) < m_settings.fillRate;
}

void StandInTimers::After(float seconds, std::weak_ptr<void> owner, std::function<void()> work)
{
    m_entries.push_back({m_now + std::max(0.0f, seconds), m_nextOrder++, std::move(owner), std::move(work)});
}

void StandInTimers::Advance(float seconds)
{
    m_now += std::max(0.0f, seconds);
    // Only what was due when this call began: work scheduled by work waits for the next call.
    std::vector<Entry> due;
    auto split = std::stable_partition(m_entries.begin(), m_entries.end(),
                                       [this](const Entry& entry) { return entry.due > m_now + 1e-9; });
    std::move(split, m_entries.end(), std::back_inserter(due));
    m_entries.erase(split, m_entries.end());
    std::sort(due.begin(), due.end(),
              [](const Entry& a, const Entry& b)
              { return a.due != b.due ? a.due < b.due : a.order < b.order; });
    for (Entry& entry : due)
    {
        if (!entry.owner.expired())
        {
            entry.work();
        }
    }
}

} // namespace fr
