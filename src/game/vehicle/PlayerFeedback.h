#pragma once

namespace fr
{

// The sound and vibration cues a run asks for. The play scene points the vehicle at the sound
// manager and the vibrator; a vehicle without one runs silent.
class PlayerFeedback
{
public:
    virtual ~PlayerFeedback() = default;

    // The course music in place of the menu music.
    virtual void SetGameMusic() = 0;
    // The one-shot spin of the launch, on the vehicle's sound channel.
    virtual void PlaySpinSound() = 0;
    // The engine loop, on the same channel.
    virtual void PlayEngineSound() = 0;
    // One short vibration pulse; the vehicle checks the saved switch first.
    virtual void Vibrate() = 0;
};

} // namespace fr
