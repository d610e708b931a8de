/*
 * Collects what the game reports to analytics so that tests can compare it afterwards. Custom
 * events and completed levels go to separate lists, so the order between the two kinds is not
 * kept.
 */
#pragma once

#include "platform/Analytics.h"

#include <string>
#include <vector>

namespace fr::test
{

// Keeps every analytics event reported, in order.
class AnalyticsRecorder : public Analytics
{
public:
    struct Event
    {
        std::string name;
        AnalyticsValues values;
    };

    void CustomEvent(std::string_view name, const AnalyticsValues& values) override
    {
        // Copies the name, because a string_view may not outlive the call.
        m_Events.push_back({std::string(name), values});
    }

    void LevelComplete(int levelIndex) override { m_LevelCompletes.push_back(levelIndex); }

    const std::vector<Event>& Events() const { return m_Events; }
    const std::vector<int>& LevelCompletes() const { return m_LevelCompletes; }

private:
    std::vector<Event> m_Events;
    std::vector<int> m_LevelCompletes;
};

} // namespace fr::test
