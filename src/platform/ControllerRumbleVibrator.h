#pragma once

#include "platform/Vibrator.h"

#include <memory>

namespace fr
{

// The desktop's vibrator: the rumble of the first game controller attached, found again at
// each pulse so that controllers can come and go; without one a pulse does nothing.
// The program's frame loop pumps SDL's events, which is how new controllers are seen. SDL's
// controllers are started at the first pulse, so a game that never vibrates never opens them.
class ControllerRumbleVibrator final : public Vibrator
{
public:
    ControllerRumbleVibrator();
    ~ControllerRumbleVibrator() override;
    ControllerRumbleVibrator(const ControllerRumbleVibrator&) = delete;
    ControllerRumbleVibrator& operator=(const ControllerRumbleVibrator&) = delete;

    void Vibrate(int milliseconds) override;

    // Whether a controller with rumble was found at the last pulse.
    bool HasController() const;

private:
    struct Controller;
    enum class EnState
    {
        NotStarted,
        Ready,
        Unavailable,
    };

    // Starts SDL's controllers on the first call; whether they can be used.
    bool Start();

    EnState m_state = EnState::NotStarted;
    std::unique_ptr<Controller> m_controller;
};

} // namespace fr
