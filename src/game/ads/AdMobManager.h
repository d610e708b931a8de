#pragma once

#include "game/ads/AdsManager.h"
#include "game/ads/MainThreadQueue.h"
#include "platform/ads/AdPlatform.h"

#include <memory>
#include <string>
#include <vector>

namespace fr
{

// The facade's banners: one AdMob view per position asked for, and AppLovin's bottom banner
// once AdMob has failed to deliver one. Banner events reach it through the mediator's queue, on
// the game's thread.
class AdsManager::AdMobManager
{
public:
    // AppLovin does not tell its banner's height: its standard 50-point strip at a phone's three
    // pixels a point.
    static constexpr float c_AppLovinBannerHeight = 150.0f;

    enum class EnBannerType
    {
        None = 0,
        GoogleAdMob = 1,
        AppLovin = 2,
    };

    struct BannerInfo
    {
        AdPosition m_AdPosition = AdPosition::Top;
        std::unique_ptr<AdMobBannerView> m_BannerView;
    };

    // Without the mediator, or a build without ad networks, banners are never shown.
    explicit AdMobManager(AdsManager& owner) : m_owner(owner) {}

    bool Initialize(const std::string& appId);
    void ShowBanner(AdPosition position, const std::string& advertiseUnitId);
    void HideBanner(AdPosition position);
    void DestroyBanner(BannerInfo* bannerInfo);
    AdRequest CreateAdRequest() const { return AdRequest{}; }
    BannerInfo& GetBannerInfo(AdPosition adPosition);
    float GetBottomBannerHeight() const;

private:
    void OnAdLoaded(AdMobBannerView* sender);
    void OnAdFailedToLoad(AdMobBannerView* sender);
    void ShowAppLovinBanner();
    // The networks, while the mediator that owns their queue is there.
    AdPlatform* GetPlatform() const
    {
        Ads* ads = m_owner.Mediator();
        return ads != nullptr ? ads->GetPlatform() : nullptr;
    }

    std::vector<std::unique_ptr<BannerInfo>> m_BannerInfos;
    EnBannerType m_BannerType = EnBannerType::None;
    bool m_IsShowBanner = false;

    AdsManager& m_owner;
    // Banner events queued before the facade went are dropped.
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
};

} // namespace fr
