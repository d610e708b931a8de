/*
 * Mediates full-screen ads between three networks and reports how each showing ended. A show call
 * passes its gates, records in m_Reward which kind is wanted, and lets AdExecute try the networks
 * in turn until one shows an ad. Network events do not act at once: they are posted to m_queue,
 * drained in OnUpdate, and end in Report, which clears m_NowPlayAd and invokes the callback for
 * that kind. AdMob and AppLovin ads are loaded ahead, and the next load is requested when one
 * closes. Failed AdMob loads are retried by a routine with stepped delays.
 */
#include "game/ads/Ads.h"

#include "engine/core/Log.h"
#include "platform/ads/AdSettings.h"

#include <algorithm>

namespace fr
{
namespace
{

// StartRoutine and StopRoutine must use the same name, or the surplus reloads would not be
// stopped.
constexpr const char* c_ReloadRoutineName = "RequestGoogleAdsLoad";
constexpr const char* c_InterstitialPlacement = "video";
constexpr const char* c_RewardedPlacement = "rewardedVideo";

AdSize SizeOf(Ads::BannerAdType type)
{
    switch (type)
    {
    case Ads::BannerAdType::Banner:
        return AdSize::Banner();
    case Ads::BannerAdType::SmartBanner:
        return AdSize::SmartBanner();
    case Ads::BannerAdType::LargeBanner:
        return {320, 100, false};
    case Ads::BannerAdType::MediumRectangle:
        return AdSize::MediumRectangle();
    case Ads::BannerAdType::IABBanner:
        return AdSize::IABBanner();
    case Ads::BannerAdType::Leaderboard:
        return AdSize::Leaderboard();
    }
    return {};
}

} // namespace

Ads::Ads() = default;

Ads::~Ads() = default;

// Wraps a handler as a listener function that only posts it, so the handler runs in OnUpdate and
// not inside the network's call. The queue is held by copy, so posting works even after this
// object has gone; the weak life token travels with the entry.
std::function<void()> Ads::OnGameThread(void (Ads::*handler)())
{
    std::weak_ptr<const void> life = GetLifeToken();
    return [queue = m_queue, life, this, handler]
    {
        queue->Post(life, [this, handler] { (this->*handler)(); });
    };
}

void Ads::OnCreate()
{
    SingletonComponent::OnCreate();
    // An object that is not the singleton instance stops here: it requests no ads and does not
    // register as event receiver.
    if (!IsSingletonInstance())
    {
        return;
    }
    if (GetObject().GetName() != c_ObjectName)
    {
        Log::Warning("the ad mediator's object is named '" + GetObject().GetName() +
                     "'; AppLovin's events only reach an object named \"Ads\"");
    }
    m_platform = GetEngine().GetModule<AdPlatform>();
    if (m_platform == nullptr)
    {
        Log::Warning("no ad networks are installed: full-screen ads and banners are off");
        return;
    }
    // The ids the installed networks know the game by.
    const AdSettings& ids = m_platform->GetIds();
    m_AppId = ids.appId;
    m_AdUnitId_Banner = ids.bannerUnitId;
    m_AdUnitId_Interstitial = ids.interstitialUnitId;
    m_AdUnitId_Rewarded = ids.rewardedUnitId;
    AdMobNetwork& adMob = m_platform->GetAdMob();
    adMob.Initialize(m_AppId);
    // The network hands out one rewarded video, which is reloaded in place; interstitials are
    // created anew for each request.
    m_RewardBasedVideo = &adMob.GetRewardedVideo();
    if (m_BannerAd)
    {
        RequestBanner();
    }
    RequestInterstitial();
    m_ReloadSecIdx = 0;
    m_FailedReloadSec = m_ReloadSecArray[0];
    RequestRewarded();

    AppLovinNetwork& appLovin = m_platform->GetAppLovin();
    appLovin.InitializeSdk();
    // Event texts go to the object by name, as the network addresses them, on the game's thread.
    appLovin.SetEventReceiver(
        c_ObjectName,
        [queue = m_queue, scenes = &GetObject().GetManager()](const std::string& objectName,
                                                              const std::string& text)
        {
            queue->Post(
                [scenes, objectName, text]
                {
                    // The receiver is looked up when the entry runs, not when the event arrives,
                    // so an object that has gone by then simply gets nothing.
                    SceneObject* receiver = scenes->FindObject(objectName, true);
                    if (Ads* ads = receiver != nullptr ? receiver->GetComponent<Ads>() : nullptr)
                    {
                        ads->onAppLovinEventReceived(text);
                    }
                });
        });
    appLovin.PreloadIncentivizedInterstitial();

    // The starting order; AdExecute rotates it after each request.
    m_AdList = {EnAdType::PlatformAds, EnAdType::AdMob, EnAdType::AppLovin};
}

void Ads::OnUpdate()
{
    m_queue->Drain();
    // The timer counts only while NotReady, so time spent Ready is not credited to the next wait.
    // With m_MovieAdTimeSec at 30 it becomes Ready in the first frame that takes the count past
    // 30, and the excess is dropped.
    if (m_UseInterstitialTimer && m_TimerStatus == EnTimerStatus::NotReady)
    {
        m_TimerCount += GetTime().DeltaTime();
        if (m_TimerCount > static_cast<float>(m_MovieAdTimeSec))
        {
            m_TimerCount = 0.0f;
            m_TimerStatus = EnTimerStatus::Ready;
        }
    }
}

void Ads::OnDestroy()
{
    if (m_Interstitial)
    {
        m_Interstitial->Destroy();
    }
}

// Asks only whether some network has an ad ready; the counter, the timer and the per-network
// switches are not consulted.
bool Ads::IsShowInterstitialAd() const
{
    if (m_platform == nullptr)
    {
        return false;
    }
    return m_platform->GetPlatformAds().IsReady(c_InterstitialPlacement) ||
           (m_Interstitial && m_Interstitial->IsLoaded()) ||
           m_platform->GetAppLovin().IsIncentivizedInterstitialReady();
}

bool Ads::IsShowRewardAd() const
{
    if (m_platform == nullptr)
    {
        return false;
    }
    return m_platform->GetPlatformAds().IsReady(c_RewardedPlacement) ||
           (m_RewardBasedVideo != nullptr && m_RewardBasedVideo->IsLoaded()) ||
           m_platform->GetAppLovin().IsIncentivizedInterstitialReady();
}

bool Ads::ShowAd()
{
    if (!m_MovieAd || m_NowPlayAd)
    {
        return false;
    }
    if (m_UseInterstitialCounter)
    {
        // With m_MovieAdCount at 3, two calls return false and the third goes on with the count
        // back at 0. The counter comes before the timer, so a third call that finds the timer
        // NotReady has still restarted the count.
        ++m_Counter;
        if (m_Counter < m_MovieAdCount)
        {
            return false;
        }
        m_Counter = 0;
    }
    if (m_UseInterstitialTimer)
    {
        if (m_TimerStatus == EnTimerStatus::NotReady)
        {
            return false;
        }
        m_TimerStatus = EnTimerStatus::NotReady;
    }
    m_Reward = false;
    // A request that no network serves has used up the counter and the timer all the same.
    if (!AdExecute())
    {
        return false;
    }
    return BeginShowing();
}

bool Ads::ShowAd_Reward()
{
    if (!m_MovieAd || m_NowPlayAd)
    {
        return false;
    }
    // Rewarded requests neither wait for the counter and timer nor change them. The kind must be
    // set before AdExecute, whose helpers read it to pick the placement or ad object.
    m_Reward = true;
    if (!AdExecute())
    {
        return false;
    }
    return BeginShowing();
}

bool Ads::AbsoluteShowAd()
{
    if (!m_MovieAd || m_NowPlayAd)
    {
        return false;
    }
    m_Reward = false;
    // Skips both waits but restarts them, even when no network turns out to have an ad. Unlike the
    // other two show calls, this one creates no loading icon.
    if (m_UseInterstitialCounter)
    {
        m_Counter = 0;
    }
    if (m_UseInterstitialTimer)
    {
        m_TimerCount = 0.0f;
        m_TimerStatus = EnTimerStatus::NotReady;
    }
    if (!AdExecute())
    {
        return false;
    }
    m_NowPlayAd = true;
    return true;
}

bool Ads::BeginShowing()
{
    // Set after the ad was started, which works because a close event waits in the queue until
    // OnUpdate. If it were handled inside the network's show call, Report would clear the flag
    // first and this line would leave it set.
    m_NowPlayAd = true;
    if (const SceneObject* icon = m_LoadIconTemplate.Get())
    {
        m_LoadingIcon.Reset(&GetObject().GetManager().Instantiate(*icon));
    }
    return true;
}

bool Ads::AdExecute()
{
    if (m_platform == nullptr)
    {
        return false;
    }
    bool isShown = false;
    for (const EnAdType type : m_AdList)
    {
        switch (type)
        {
        case EnAdType::PlatformAds:
            if (!m_UsePlatformAds)
            {
                // Goes on with the next network in the loop; isShown is still false at this point.
                continue;
            }
            isShown =
                ShowRewardedAd([queue = m_queue, life = std::weak_ptr<const void>(GetLifeToken()),
                                this](PlatformAds::EnShowResult result)
                               { queue->Post(life, [this, result] { OnPlatformAdsAdClose(result); }); });
            // Logged for each attempt, whether or not the network had an ad.
            Log::Info("AdExecute : PlatformAds");
            break;
        case EnAdType::AdMob:
            if (!m_UseAdMob)
            {
                continue;
            }
            isShown = ShowGoogleAds_Rewarded();
            Log::Info("AdExecute : AdMob");
            break;
        case EnAdType::AppLovin:
            if (!m_UseAppLovin)
            {
                continue;
            }
            isShown = ShowAppLovinAd();
            Log::Info("AdExecute : AppLovin");
            break;
        }
        if (isShown)
        {
            break;
        }
    }
    // Whatever happened, the next request starts with the next network.
    if (!m_AdList.empty())
    {
        // The order moves by one place per request, whichever network served it. From PlatformAds,
        // AdMob, AppLovin, a request served by AdMob leaves AdMob, AppLovin, PlatformAds, so AdMob
        // is asked first again.
        std::rotate(m_AdList.begin(), m_AdList.begin() + 1, m_AdList.end());
    }
    return isShown;
}

bool Ads::ShowRewardedAd(std::function<void(PlatformAds::EnShowResult)> callback)
{
    PlatformAds& service = m_platform->GetPlatformAds();
    const char* placement = m_Reward ? c_RewardedPlacement : c_InterstitialPlacement;
    if (!service.IsReady(placement))
    {
        return false;
    }
    service.Show(placement, {std::move(callback)});
    return true;
}

bool Ads::ShowGoogleAds_Rewarded()
{
    if (m_Reward)
    {
        if (m_RewardBasedVideo == nullptr || !m_RewardBasedVideo->IsLoaded())
        {
            return false;
        }
        // An ad ready to show means loading works again, so the retry delays start over. The
        // finish flag is cleared before showing, so that a reward from an earlier video cannot
        // count for this one.
        ResetReloadDelay();
        m_GoogleAdFinish = false;
        m_RewardBasedVideo->Show();
        return true;
    }
    if (!m_Interstitial || !m_Interstitial->IsLoaded())
    {
        return false;
    }
    ResetReloadDelay();
    m_GoogleAdFinish = false;
    m_Interstitial->Show();
    return true;
}

bool Ads::ShowAppLovinAd()
{
    AppLovinNetwork& appLovin = m_platform->GetAppLovin();
    if (!appLovin.IsIncentivizedInterstitialReady())
    {
        return false;
    }
    // Each showing starts from its own outcome: a rewarded one is not finished until the
    // network approves the reward, and a plain one has nothing to approve.
    m_AppLovinResult = m_Reward ? EnShowResult::Failed : EnShowResult::Finished;
    if (m_Reward)
    {
        appLovin.ShowRewardedInterstitial();
    }
    else
    {
        appLovin.ShowInterstitial();
    }
    return true;
}

void Ads::ResetReloadDelay()
{
    m_ReloadSecIdx = 0;
    m_FailedReloadSec = m_ReloadSecArray[0];
}

void Ads::RequestInterstitial()
{
    if (m_platform == nullptr)
    {
        return;
    }
    // The previous object is done with: release it on the network's side too.
    if (m_Interstitial)
    {
        m_Interstitial->Destroy();
    }
    // The replaced ad may be the one whose close led here. Its handler runs from the queue, so the
    // object is not replaced in the middle of its own callback.
    m_Interstitial = m_platform->GetAdMob().CreateInterstitial(m_AdUnitId_Interstitial);
    m_Interstitial->SetListener({OnGameThread(&Ads::OnGoogleAdClose),
                                 [failed = OnGameThread(&Ads::OnGoogleAdFailed)](const std::string&)
                                 {
                                     failed();
                                 }});
    m_Interstitial->LoadAd(AdRequest{});
}

void Ads::RequestRewarded()
{
    // The listener is set once and serves every later load, which is why ReloadRequestRewarded
    // only loads. Needs m_RewardBasedVideo, which OnCreate sets first.
    m_RewardBasedVideo->SetListener(
        {OnGameThread(&Ads::OnGoogleAdClose),
         [failed = OnGameThread(&Ads::OnGoogleAdFailed)](const std::string&) { failed(); },
         [rewarded = OnGameThread(&Ads::OnGoogleAdRewarded)](const std::string&, double)
         {
             rewarded();
         }});
    m_RewardBasedVideo->LoadAd(AdRequest{}, m_AdUnitId_Rewarded);
}

void Ads::ReloadRequestRewarded()
{
    if (m_RewardBasedVideo != nullptr)
    {
        m_RewardBasedVideo->LoadAd(AdRequest{}, m_AdUnitId_Rewarded);
    }
}

void Ads::RequestBanner()
{
    m_BannerView =
        m_platform->GetAdMob().CreateBannerView(m_AdUnitId_Banner, SizeOf(m_BannerAdType), m_BannarPosition);
    // Only the first slot, the loaded event, is handled; the height is read then.
    m_BannerView->SetListener(
        {[opened = OnGameThread(&Ads::OnBannerOpen)](AdMobBannerView&) { opened(); }, nullptr});
    m_BannerView->LoadAd(AdRequest{});
}

void Ads::OnBannerOpen()
{
    m_IsBanner = true;
    m_fBannerHeight = m_BannerView->GetHeightInPixels();
}

// The callback is chosen by the kind of the latest request. Failed loads also report here while no
// ad is running, so a callback with Failed does not mean that an ad had been on screen.
void Ads::Report(EnShowResult result)
{
    m_NowPlayAd = false;
    if (m_Reward)
    {
        userCallBack_RewardAdClose.Invoke(result);
    }
    else
    {
        userCallBack_InterstitialAdsClose.Invoke(result);
    }
    if (SceneObject* icon = m_LoadingIcon.Get())
    {
        icon->GetManager().Destroy(*icon);
    }
    m_LoadingIcon.Reset();
}

void Ads::OnPlatformAdsAdClose(PlatformAds::EnShowResult result)
{
    switch (result)
    {
    case PlatformAds::EnShowResult::Finished:
        Report(EnShowResult::Finished);
        break;
    case PlatformAds::EnShowResult::Skipped:
        Report(EnShowResult::Skipped);
        break;
    // Whatever is neither finished nor skipped counts as failed, so it never earns a reward.
    default:
        Report(EnShowResult::Failed);
        break;
    }
}

void Ads::OnGoogleAdClose()
{
    if (m_Reward)
    {
        // The next load is requested before the callback runs. A rewarded video closed before
        // OnGoogleAdRewarded has run is Skipped; a plain interstitial has no reward to miss and is
        // Finished.
        ReloadRequestRewarded();
        Report(m_GoogleAdFinish ? EnShowResult::Finished : EnShowResult::Skipped);
    }
    else
    {
        RequestInterstitial();
        Report(EnShowResult::Finished);
    }
}

void Ads::OnGoogleAdRewarded()
{
    m_GoogleAdFinish = true;
}

void Ads::OnGoogleAdFailed()
{
    // A failed load is never the ad on screen (that one had loaded): while an ad runs, its own
    // outcome is the one to report.
    if (!m_NowPlayAd)
    {
        Report(EnShowResult::Failed);
    }
    StartRoutine(c_ReloadRoutineName, RequestGoogleAdsLoad());
}

Routine Ads::RequestGoogleAdsLoad()
{
    // Waits with the current delay and only then moves to the next, so the first failure uses
    // entry 0, the following one entry 1, and so on. The index stops at the last entry, whose
    // delay then repeats until ResetReloadDelay.
    co_await WaitSeconds{m_FailedReloadSec};
    m_ReloadSecIdx = std::min(m_ReloadSecIdx + 1, c_ReloadStepCount - 1);
    m_FailedReloadSec = m_ReloadSecArray[m_ReloadSecIdx];
    // The kind follows the last request, not what failed.
    if (m_Reward)
    {
        ReloadRequestRewarded();
    }
    else
    {
        RequestInterstitial();
    }
    // Failures in quick succession started several of these: one reload is enough.
    StopRoutine(c_ReloadRoutineName);
}

// Texts are matched by substring, and the first match in this order wins. Approval and refusal
// only record an outcome; HIDDEN ends the showing and reports it. A rewarded ad starts as Failed,
// so REWARDAPPROVED then HIDDEN reports Finished, while HIDDEN alone reports Failed.
void Ads::onAppLovinEventReceived(std::string_view eventStr)
{
    if (eventStr.find("REWARDAPPROVED") != std::string_view::npos)
    {
        m_AppLovinResult = EnShowResult::Finished;
    }
    else if (eventStr.find("USERDECLINED") != std::string_view::npos)
    {
        m_AppLovinResult = EnShowResult::Skipped;
    }
    else if (eventStr.find("LOADFAILED") != std::string_view::npos)
    {
        // As with AdMob, a failed preload does not end an ad that is on screen.
        if (!m_NowPlayAd)
        {
            m_AppLovinResult = EnShowResult::Failed;
            Report(EnShowResult::Failed);
        }
    }
    else if (eventStr.find("HIDDEN") != std::string_view::npos)
    {
        if (m_platform != nullptr)
        {
            m_platform->GetAppLovin().PreloadIncentivizedInterstitial();
        }
        Report(m_AppLovinResult);
    }
}

} // namespace fr
