/*
 * Shows AdMob banners and falls back to AppLovin's when a load fails. The first ShowBanner for a
 * position creates and loads its AdMob view; the outcome comes back through the main-thread queue
 * and sets m_BannerType, which decides what later show, hide and height calls act on. That type
 * and m_IsShowBanner are shared by all positions, and the flag lets a load that ends late still
 * follow the latest show or hide request.
 */
#include "game/ads/AdMobManager.h"

#include <algorithm>

namespace fr
{

bool AdsManager::AdMobManager::Initialize(const std::string& appId)
{
    if (AdPlatform* platform = GetPlatform())
    {
        platform->GetAdMob().Initialize(appId);
    }
    return true;
}

AdsManager::AdMobManager::BannerInfo& AdsManager::AdMobManager::GetBannerInfo(AdPosition adPosition)
{
    const auto found =
        std::find_if(m_BannerInfos.begin(), m_BannerInfos.end(),
                     [adPosition](const auto& info) { return info->m_AdPosition == adPosition; });
    if (found != m_BannerInfos.end())
    {
        return **found;
    }
    // The first lookup of a position adds an entry that has no view yet. Entries are held by
    // pointer, so a reference returned earlier stays valid when the vector grows.
    m_BannerInfos.push_back(std::make_unique<BannerInfo>());
    m_BannerInfos.back()->m_AdPosition = adPosition;
    return *m_BannerInfos.back();
}

float AdsManager::AdMobManager::GetBottomBannerHeight() const
{
    if (!m_IsShowBanner)
    {
        return 0.0f;
    }
    if (m_BannerType == EnBannerType::AppLovin)
    {
        return c_AppLovinBannerHeight;
    }
    // Several bottom positions can hold a view, and the tallest counts. The result stays 0 while
    // the type is None, before a load has ended.
    float height = 0.0f;
    for (const std::unique_ptr<BannerInfo>& info : m_BannerInfos)
    {
        const AdPosition position = info->m_AdPosition;
        const bool isBottom = position == AdPosition::Bottom || position == AdPosition::BottomLeft ||
                              position == AdPosition::BottomRight;
        if (m_BannerType == EnBannerType::GoogleAdMob && isBottom && info->m_BannerView)
        {
            height = std::max(height, info->m_BannerView->GetHeightInPixels());
        }
    }
    return height;
}

void AdsManager::AdMobManager::ShowBanner(AdPosition position, const std::string& advertiseUnitId)
{
    BannerInfo& info = GetBannerInfo(position);
    AdPlatform* platform = GetPlatform();
    if (!info.m_BannerView && platform != nullptr)
    {
        info.m_BannerView =
            platform->GetAdMob().CreateBannerView(advertiseUnitId, AdSize::SmartBanner(), position);
        std::weak_ptr<const void> life = m_life;
        // A platform implies a mediator (see GetPlatform), so Mediator() is not null here. The
        // listeners copy the shared pointer, which keeps the queue alive for an event that comes
        // after the mediator has gone.
        const std::shared_ptr<MainThreadQueue>& queue = m_owner.Mediator()->GetMainThreadQueue();
        info.m_BannerView->SetListener({[queue, life, this](AdMobBannerView& sender)
                                        { queue->Post(life, [this, view = &sender] { OnAdLoaded(view); }); },
                                        [queue, life, this](AdMobBannerView& sender, const std::string&)
                                        {
                                            queue->Post(life,
                                                        [this, view = &sender] { OnAdFailedToLoad(view); });
                                        }});
        // Loading starts only once the listener is set, so neither outcome can be missed. Later
        // calls for this position reuse the view without loading again, and their unit id is
        // ignored.
        info.m_BannerView->LoadAd(CreateAdRequest());
    }
    switch (m_BannerType)
    {
    case EnBannerType::AppLovin:
        ShowAppLovinBanner();
        break;
    case EnBannerType::GoogleAdMob:
        if (info.m_BannerView)
        {
            info.m_BannerView->Show();
        }
        break;
    case EnBannerType::None:
        break; // the loaded handler shows it
    }
    m_IsShowBanner = true;
}

void AdsManager::AdMobManager::HideBanner(AdPosition position)
{
    switch (m_BannerType)
    {
    case EnBannerType::AppLovin:
        if (AdPlatform* platform = GetPlatform())
        {
            platform->GetAppLovin().HideBanner();
        }
        break;
    case EnBannerType::GoogleAdMob:
        if (BannerInfo& info = GetBannerInfo(position); info.m_BannerView)
        {
            info.m_BannerView->Hide();
        }
        break;
    // There is no outcome yet, so clearing the flag below is enough: OnAdLoaded then hides the
    // view, and OnAdFailedToLoad does not show AppLovin's banner.
    case EnBannerType::None:
        break;
    }
    m_IsShowBanner = false;
}

void AdsManager::AdMobManager::DestroyBanner(BannerInfo* bannerInfo)
{
    if (bannerInfo != nullptr && bannerInfo->m_BannerView)
    {
        bannerInfo->m_BannerView->Destroy();
    }
}

void AdsManager::AdMobManager::OnAdLoaded(AdMobBannerView* sender)
{
    m_BannerType = EnBannerType::GoogleAdMob;
    // Only a view of ours: the event names its sender, which is checked rather than trusted.
    const bool isOurs =
        std::any_of(m_BannerInfos.begin(), m_BannerInfos.end(),
                    [sender](const auto& info) { return info->m_BannerView.get() == sender; });
    if (!isOurs)
    {
        return;
    }
    if (m_IsShowBanner)
    {
        sender->Show();
    }
    else
    {
        sender->Hide();
    }
}

void AdsManager::AdMobManager::OnAdFailedToLoad(AdMobBannerView*)
{
    // From here on, show and hide calls for every position go to AppLovin's banner, until an AdMob
    // load succeeds and OnAdLoaded switches the type back.
    m_BannerType = EnBannerType::AppLovin;
    if (m_IsShowBanner)
    {
        ShowAppLovinBanner();
    }
}

void AdsManager::AdMobManager::ShowAppLovinBanner()
{
    if (AdPlatform* platform = GetPlatform())
    {
        platform->GetAppLovin().ShowBanner(AppLovinNetwork::PositionCenter, AppLovinNetwork::PositionBottom);
    }
}

} // namespace fr
