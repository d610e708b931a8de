#pragma once

namespace fr
{

// One short vibration pulse on the device's vibrator among the game's services. Callers check
// the player's vibration switch first.
class SmartPhoneVibration
{
public:
    static constexpr int c_PulseMilliseconds = 30;

    static void Vibration();
};

} // namespace fr
