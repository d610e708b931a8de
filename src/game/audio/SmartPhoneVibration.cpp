#include "game/audio/SmartPhoneVibration.h"

#include "game/data/GameServices.h"

namespace fr
{

void SmartPhoneVibration::Vibration()
{
    GameServices::Get().vibrator->Vibrate(c_PulseMilliseconds);
}

} // namespace fr
