#pragma once

#include "game/data/LevelSettings.h"
#include "platform/Analytics.h"
#include "platform/AppServices.h"
#include "platform/PreferencesStore.h"
#include "platform/ReplayStore.h"
#include "platform/Vibrator.h"

#include <string>

namespace fr
{

// The platform services the game's shared state reaches, set once by the app (or by a test)
// before the game scene starts. Set() replaces them all; unset ones fall back to quiet stand-ins
// that keep values in memory, so a scene can run without any platform behind it.
struct GameServices
{
    PreferencesStore* preferences = nullptr;
    Analytics* analytics = nullptr;
    Vibrator* vibrator = nullptr;
    AppServices* appServices = nullptr;
    // A level database file to use in place of the packaged one; empty for the packaged one.
    std::string levelSettingsPath;
    // The best runs and the ghost's setting.
    ReplayStore* replays = nullptr;
    // The level database as the app has already read and checked it, so the game does not read it
    // again; null to read it from levelSettingsPath (or the packaged file).
    const LevelSettings* levelSettings = nullptr;

    static const GameServices& Get();
    static void Set(const GameServices& services);
};

} // namespace fr
