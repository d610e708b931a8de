#pragma once

#include "engine/core/EngineModule.h"
#include "platform/ads/AdMobNetwork.h"
#include "platform/ads/AppLovinNetwork.h"
#include "platform/ads/PlatformAds.h"

namespace fr
{

// The three ad networks as the running build binds them: desktop stand-ins here, the real SDKs
// on phones. Added to the engine as a module so that the game finds it wherever it runs.
class AdPlatform : public EngineModule
{
public:
    virtual AdMobNetwork& GetAdMob() = 0;
    virtual AppLovinNetwork& GetAppLovin() = 0;
    virtual PlatformAds& GetPlatformAds() = 0;
};

} // namespace fr
