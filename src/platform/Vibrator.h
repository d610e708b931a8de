#pragma once

namespace fr
{

// The device's vibration motor. The callers test the player's vibration switch themselves.
class Vibrator
{
public:
    virtual ~Vibrator() = default;

    // One pulse of the given length; nothing where the device cannot vibrate.
    virtual void Vibrate(int milliseconds) = 0;
};

} // namespace fr
