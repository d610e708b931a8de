#include "game/audio/SmartPhoneVibration.h"

#include "game/audio/AndroidVibration.h"

namespace fr
{

void SmartPhoneVibration::Vibration()
{
    AndroidVibration::Vibrate(c_PulseMilliseconds);
}

} // namespace fr
