/*
 * Sends the given device one pulse of the class's fixed length.
 */
#include "game/audio/SmartPhoneVibration.h"

#include "game/audio/AndroidVibration.h"

namespace fr
{

void SmartPhoneVibration::Vibration(Vibrator& device)
{
    AndroidVibration::Vibrate(device, c_PulseMilliseconds);
}

} // namespace fr
