#pragma once

namespace fr
{

// The device's vibrator behind one call: on a phone the running activity's vibrator service, on
// the desktop the platform vibrator among the game's services.
class AndroidVibration
{
public:
    static void Vibrate(long milliseconds);
};

} // namespace fr
