#pragma once

#include "engine/scene/Ref.h"
#include "platform/ads/AdPlatform.h"
#include "platform/ads/standin/StandInAdMob.h"
#include "platform/ads/standin/StandInAppLovin.h"
#include "platform/ads/standin/StandInPlatformAds.h"

#include <memory>

namespace fr
{

class SceneObject;

// The desktop build's ad networks. Each frame it answers due loads, runs the placeholder's
// countdown and lets the SDK thread deliver what that caused before the game's frame goes on,
// so that a headless run repeats exactly. Where the engine has its UI toolkit, an overlay draws
// the placeholder and the banners.
class StandInAdPlatform : public AdPlatform
{
public:
    explicit StandInAdPlatform(const StandInAdsSettings& settings = {}, AdSettings ids = {});
    ~StandInAdPlatform() override;

    AdMobNetwork& GetAdMob() override { return m_adMob; }
    AppLovinNetwork& GetAppLovin() override { return m_appLovin; }
    PlatformAds& GetPlatformAds() override { return m_platformAds; }

    const StandInAdsSettings& GetSettings() const { return m_core->settings; }
    StandInScreen& GetScreen() { return m_core->screen; }
    const StandInLoadPolicy& GetAdMobLoads() const { return m_core->adMobLoads; }
    const StandInLoadPolicy& GetAppLovinLoads() const { return m_core->appLovinLoads; }
    const StandInLoadPolicy& GetPlatformAdsLoads() const { return m_core->platformAdsLoads; }
    StandInAdMob& GetStandInAdMob() { return m_adMob; }
    StandInAppLovin& GetStandInAppLovin() { return m_appLovin; }

    // Advances the stand-ins by seconds of real time and waits for the callbacks this caused.
    void Advance(float seconds);

    void OnFrameBegin(Engine& engine) override;
    // The object that draws the stand-ins, once there is one.
    SceneObject* GetOverlay() const { return m_overlay.Get(); }

private:
    void CreateOverlay(Engine& engine);

    std::shared_ptr<StandInCore> m_core;
    StandInAdMob m_adMob;
    StandInAppLovin m_appLovin;
    StandInPlatformAds m_platformAds;
    Ref<SceneObject> m_overlay;
};

} // namespace fr
