#pragma once

#include "game/ads/MainThreadQueue.h"
#include "game/ads/MulticastCallback.h"
#include "game/ads/SingletonComponent.h"
#include "platform/ads/AdPlatform.h"

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace fr
{

// The ad mediator, on the scene object "Ads" that survives scene loads. It picks which of the
// three networks shows a full-screen ad (in rotation, so that successive ads come from different
// networks), limits how often interstitials appear, reloads AdMob after failed loads with a
// growing delay, shows a loading indicator while an ad runs, may request a banner of its own,
// and reports every outcome through two callbacks. Networks answer on their own threads; their
// answers wait in a queue that the mediator drains on the game's thread at the start of its frame.
class Ads : public SingletonComponent<Ads>
{
public:
    enum class BannerAdType
    {
        Banner = 0,
        SmartBanner = 1,
        LargeBanner = 2,
        MediumRectangle = 3,
        IABBanner = 4,
        Leaderboard = 5,
    };
    enum class EnTimerStatus
    {
        Ready = 0,
        NotReady = 1,
    };
    enum class EnShowResult
    {
        Failed = 0,
        Skipped = 1,
        Finished = 2,
    };
    enum class EnAdType
    {
        PlatformAds = 0,
        AdMob = 1,
        AppLovin = 2,
    };

    // AppLovin addresses its event texts to the object of this name.
    static constexpr const char* c_ObjectName = "Ads";
    static constexpr int c_ReloadStepCount = 6;

    Ads();
    Ads(const Ads&) = delete;
    ~Ads() override;

    // Scene settings: set before the object goes live.
    void SetBannerAd(bool isOn) { m_BannerAd = isOn; }
    void SetBannerAdType(BannerAdType type) { m_BannerAdType = type; }
    void SetBannerPosition(AdPosition position) { m_BannarPosition = position; }
    void SetMovieAd(bool isOn) { m_MovieAd = isOn; }
    void SetUsePlatformAds(bool isOn) { m_UsePlatformAds = isOn; }
    void SetUseAdMob(bool isOn) { m_UseAdMob = isOn; }
    void SetUseAppLovin(bool isOn) { m_UseAppLovin = isOn; }
    void SetUseInterstitialCounter(bool isOn) { m_UseInterstitialCounter = isOn; }
    void SetMovieAdCount(int count) { m_MovieAdCount = count; }
    void SetUseInterstitialTimer(bool isOn) { m_UseInterstitialTimer = isOn; }
    void SetMovieAdTimeSec(int seconds) { m_MovieAdTimeSec = seconds; }
    void SetLoadIconTemplate(SceneObject* iconTemplate) { m_LoadIconTemplate.Reset(iconTemplate); }

    // Whether any network has a full-screen ad ready; the network switches are not consulted.
    bool IsShowInterstitialAd() const;
    bool IsShowRewardAd() const;
    // An interstitial under the counter and the timer; true when one is on screen.
    bool ShowAd();
    // A rewarded video; no frequency rule applies.
    bool ShowAd_Reward();
    // An interstitial that ignores the frequency rules and starts them over.
    bool AbsoluteShowAd();
    bool IsShowAd() const { return m_NowPlayAd; }

    // The mediator's own banner, for the layout.
    bool IsBanner() const { return m_IsBanner; }
    float GetBannerHeight() const { return m_fBannerHeight; }
    AdPosition GetBannerPosition() const { return m_BannarPosition; }

    // Where AppLovin's event texts arrive, on the game's thread.
    void onAppLovinEventReceived(std::string_view eventStr);

    // Where the networks' answers wait for the game's thread; the facade posts its banner
    // events here too.
    const std::shared_ptr<MainThreadQueue>& GetMainThreadQueue() const { return m_queue; }
    AdPlatform* GetPlatform() const { return m_platform; }

    // Outcomes of interstitials and of rewarded videos.
    MulticastCallback<EnShowResult> userCallBack_InterstitialAdsClose;
    MulticastCallback<EnShowResult> userCallBack_RewardAdClose;

    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    bool AdExecute();
    bool ShowRewardedAd(std::function<void(PlatformAds::EnShowResult)> callback);
    bool ShowGoogleAds_Rewarded();
    bool ShowAppLovinAd();
    void RequestBanner();
    void RequestInterstitial();
    void RequestRewarded();
    void ReloadRequestRewarded();

    void OnPlatformAdsAdClose(PlatformAds::EnShowResult result);
    void OnGoogleAdClose();
    void OnGoogleAdRewarded();
    void OnGoogleAdFailed();
    void OnBannerOpen();
    Routine RequestGoogleAdsLoad();

    // Ends the current request with result: the callback of its kind, then the indicator goes.
    void Report(EnShowResult result);
    bool BeginShowing();
    void ResetReloadDelay();
    // A callback for a network: called on any thread, it queues handler for the game's thread.
    std::function<void()> OnGameThread(void (Ads::*handler)());

    // Settings.
    bool m_BannerAd = false;
    BannerAdType m_BannerAdType = BannerAdType::SmartBanner;
    AdPosition m_BannarPosition = AdPosition::Bottom;
    bool m_MovieAd = true;
    bool m_Reward = false;
    bool m_UsePlatformAds = true;
    bool m_UseAdMob = true;
    bool m_UseAppLovin = true;
    bool m_UseInterstitialCounter = false;
    int m_MovieAdCount = 1;
    bool m_UseInterstitialTimer = false;
    int m_MovieAdTimeSec = 60;
    Ref<SceneObject> m_LoadIconTemplate;

    // State.
    int m_Counter = 0;
    float m_TimerCount = 0.0f;
    EnTimerStatus m_TimerStatus = EnTimerStatus::Ready;
    std::unique_ptr<AdMobBannerView> m_BannerView;
    bool m_IsBanner = false;
    float m_fBannerHeight = 0.0f;
    std::unique_ptr<AdMobInterstitial> m_Interstitial;
    AdMobRewardedVideo* m_RewardBasedVideo = nullptr;
    bool m_GoogleAdFinish = false;
    std::string m_AppId;
    std::string m_AdUnitId_Banner;
    std::string m_AdUnitId_Interstitial;
    std::string m_AdUnitId_Rewarded;
    EnShowResult m_AppLovinResult = EnShowResult::Failed;
    float m_ReloadSecArray[c_ReloadStepCount] = {5.0f, 10.0f, 15.0f, 30.0f, 60.0f, 120.0f};
    int m_ReloadSecIdx = 0;
    float m_FailedReloadSec = 5.0f;
    bool m_NowPlayAd = false;
    Ref<SceneObject> m_LoadingIcon;
    std::deque<EnAdType> m_AdList;

    AdPlatform* m_platform = nullptr;
    std::shared_ptr<MainThreadQueue> m_queue = std::make_shared<MainThreadQueue>();
};

} // namespace fr
