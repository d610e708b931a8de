#pragma once

namespace fr
{

class Vibrator;

// The device's vibrator behind one call: on a phone the running activity's vibrator service, on
// the desktop the platform vibrator among the session's services.
class AndroidVibration
{
public:
    static void Vibrate(Vibrator& device, long milliseconds);
};

} // namespace fr
