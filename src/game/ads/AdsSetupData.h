#pragma once

#include "engine/scene/Component.h"
#include "platform/ads/AdPlatform.h"

#include <string>

namespace fr
{

// The ad ids the game declares, next to the mediator on the object "Ads". The values come from
// the ads settings file, with the engine's ad networks; the mediator and the facade read the same.
class AdsSetupData : public Component
{
public:
    const std::string& GetAppId() const { return Ids().appId; }
    const std::string& GetAdUnitId_Banner() const { return Ids().bannerUnitId; }
    const std::string& GetAdUnitId_Interstitial() const { return Ids().interstitialUnitId; }
    const std::string& GetAdUnitId_Rewarded() const { return Ids().rewardedUnitId; }
    // The SDK key itself is for the network's binding only.
    bool HasAppLovinSdkKey() const { return Ids().HasSdkKey(); }

private:
    const AdSettings& Ids() const { return AdPlatform::IdsOf(GetEngine()); }
};

} // namespace fr
