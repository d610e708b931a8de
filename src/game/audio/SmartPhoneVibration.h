#pragma once

namespace fr
{

class Vibrator;

// One short vibration pulse. Callers check the player's vibration switch first.
class SmartPhoneVibration
{
public:
    static constexpr long c_PulseMilliseconds = 30;

    static void Vibration(Vibrator& device);
};

} // namespace fr
