#include "game/audio/AndroidVibration.h"

#include "game/data/GameServices.h"

#include <algorithm>
#include <climits>

namespace fr
{

void AndroidVibration::Vibrate(long milliseconds)
{
    if (Vibrator* device = GameServices::Get().vibrator)
    {
        device->Vibrate(static_cast<int>(std::clamp<long>(milliseconds, 0, INT_MAX)));
    }
}

} // namespace fr
