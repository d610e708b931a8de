/*
 * Clamps the duration to what the device call's int can hold; a negative one becomes 0.
 */
#include "game/audio/AndroidVibration.h"

#include "platform/Vibrator.h"

#include <algorithm>
#include <climits>

namespace fr
{

void AndroidVibration::Vibrate(Vibrator& device, long milliseconds)
{
    device.Vibrate(static_cast<int>(std::clamp<long>(milliseconds, 0, INT_MAX)));
}

} // namespace fr
