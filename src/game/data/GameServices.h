#pragma once

#include "platform/Analytics.h"
#include "platform/AppServices.h"
#include "platform/PreferencesStore.h"
#include "platform/ReplayStore.h"
#include "platform/Vibrator.h"

namespace fr
{

// The platform services a game session runs on, handed to its GameContext by the app (or by a
// test). An unset one is replaced by a quiet stand-in that keeps values in memory, so a scene
// can run without any platform behind it.
struct GameServices
{
    PreferencesStore* preferences = nullptr;
    Analytics* analytics = nullptr;
    Vibrator* vibrator = nullptr;
    AppServices* appServices = nullptr;
    // The best runs and the ghost's setting.
    ReplayStore* replays = nullptr;
};

} // namespace fr
