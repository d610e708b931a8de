#pragma once

#include "platform/Vibrator.h"

#include <vector>

namespace fr
{

// A vibrator for tests: remembers every pulse asked for, in order.
class RecordingVibrator final : public Vibrator
{
public:
    void Vibrate(int milliseconds) override { m_pulses.push_back(milliseconds); }

    const std::vector<int>& GetPulses() const { return m_pulses; }
    void Clear() { m_pulses.clear(); }

private:
    std::vector<int> m_pulses;
};

} // namespace fr
