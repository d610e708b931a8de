#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace fr
{

using AnalyticsValue = std::variant<std::int64_t, double, std::string>;
// Entries keep the order in which they were added.
using AnalyticsValues = std::vector<std::pair<std::string, AnalyticsValue>>;

// The analytics service. A failure to record never reaches the game.
class Analytics
{
public:
    virtual ~Analytics() = default;

    virtual void CustomEvent(std::string_view name, const AnalyticsValues& values) = 0;
    // The standard level-complete event with the cleared stage's index.
    virtual void LevelComplete(int levelIndex) = 0;
};

} // namespace fr
