#pragma once

#include "engine/scene/Component.h"
#include "platform/ads/AdSettings.h"

#include <string>

namespace fr
{

// The ad ids the game declares, next to the mediator on the object "Ads". The values come from
// the ads settings file; the mediator and the facade read the same settings.
class AdsSetupData : public Component
{
public:
    const std::string& GetAppId() const { return AdSettings::Current().appId; }
    const std::string& GetAdUnitId_Banner() const { return AdSettings::Current().bannerUnitId; }
    const std::string& GetAdUnitId_Interstitial() const { return AdSettings::Current().interstitialUnitId; }
    const std::string& GetAdUnitId_Rewarded() const { return AdSettings::Current().rewardedUnitId; }
    // The SDK key itself is for the network's binding only.
    bool HasAppLovinSdkKey() const { return AdSettings::Current().HasSdkKey(); }
};

} // namespace fr
