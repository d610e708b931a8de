#pragma once

#include "engine/scene/Ref.h"
#include "game/ads/Ads.h"
#include "platform/ads/AdMobNetwork.h"

#include <memory>
#include <string>

namespace fr
{

class Engine;

// The one ad interface the menus use. A full-screen request becomes a call on the mediator and
// its outcome a completion flag and a result that menus poll each frame; banners are one AdMob
// view per screen position, with AppLovin's banner taking over when AdMob has none to give.
// Cheap to build: no banner is asked for until ShowBanner.
class AdsManager
{
public:
    enum class EnPlacementID
    {
        video = 0, // interstitial
        rewardedVideo = 1,
        banner = 2,
    };
    enum class EnResult
    {
        Failed = 0,
        Skipped = 1,
        Finished = 2,
    };

    // Subscribes to the engine's mediator, which should be in the scene by now; one that comes
    // later (or anew) is subscribed to when it is first needed.
    explicit AdsManager(Engine& engine);
    // The session's instance, kept by its GameContext and made on first use.
    static AdsManager& Of(const Engine& engine);
    // The session's instance; null while none has been made.
    static AdsManager* Find(const Engine& engine);
    AdsManager(const AdsManager&) = delete;
    AdsManager& operator=(const AdsManager&) = delete;
    ~AdsManager();

    // The ids of the engine's ad networks.
    const std::string& AdMobAppId() const;
    const std::string& AdMobBannerUnitId() const;

    bool Initialize(const std::string& appId);
    // True only when an ad really started; then IsEnd() stays false until its outcome arrives.
    bool Show(EnPlacementID placementID);
    bool IsEnd() const { return m_isEnd; }
    EnResult Result() const { return m_result; }

    bool ShowBanner(AdPosition position, const std::string& adUnitID);
    bool HideBanner(AdPosition position);
    // The height in pixels of the strip a shown banner takes at the bottom of the display; 0 while
    // none shows.
    float GetBottomBannerHeight() const;

private:
    class AdMobManager;

    void OnAdsClose(Ads::EnShowResult result);
    // The live mediator, subscribed to; null when there is none.
    Ads* Mediator();

    bool m_isEnd = false;
    EnResult m_result = EnResult::Failed;
    std::unique_ptr<AdMobManager> m_AdMobManager;
    Engine& m_engine;
    Ref<Ads> m_ads;
    int m_interstitialSubscription = 0;
    int m_rewardSubscription = 0;
};

} // namespace fr
