/*
 * Routes full-screen ad requests to the scene's mediator and banner requests to an AdMobManager
 * built in the constructor. Show() reaches the mediator through Mediator(), which hooks
 * OnAdsClose() to both close callbacks when it first finds one; that handler then writes the flag
 * and result that callers read through IsEnd() and Result(). Of() creates the instance and records
 * it in the GameContext, while Find() only looks it up.
 */
#include "game/ads/AdsManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/StringFormat.h"
#include "game/ads/AdMobManager.h"
#include "game/data/GameContext.h"
#include "platform/ads/AdPlatform.h"

namespace fr
{
namespace
{

const char* ResultName(Ads::EnShowResult result)
{
    switch (result)
    {
    case Ads::EnShowResult::Failed:
        return "Failed";
    case Ads::EnShowResult::Skipped:
        return "Skipped";
    case Ads::EnShowResult::Finished:
        return "Finished";
    }
    return "Failed";
}

} // namespace

AdsManager::AdsManager(Engine& engine) : m_engine(engine)
{
    Initialize(AdMobAppId());
    if (Mediator() == nullptr)
    {
        Log::Warning("AdsManager: no Ads mediator in the scene; full-screen ads will not start");
    }
}

AdsManager& AdsManager::Of(const Engine& engine)
{
    GameContext& context = GameContext::Of(engine);
    if (AdsManager* made = context.GetAdsManager())
    {
        return *made;
    }
    // Built from the context's engine, since the one passed in is const and the constructor needs
    // a mutable one.
    auto made = std::make_shared<AdsManager>(context.GetEngine());
    context.SetAdsManager(made);
    return *made;
}

AdsManager* AdsManager::Find(const Engine& engine)
{
    const GameContext* context = GameContext::Find(engine);
    return context != nullptr ? context->GetAdsManager() : nullptr;
}

// A live reference is returned as it is, so each mediator is subscribed to once and one close is
// not reported twice. When the reference has gone null, the next call looks for a mediator again,
// and the new subscription ids replace the old ones.
Ads* AdsManager::Mediator()
{
    if (m_ads)
    {
        return m_ads.Get();
    }
    Ads* ads = Ads::Instance(m_engine);
    if (ads != nullptr)
    {
        m_ads.Reset(ads);
        m_interstitialSubscription = ads->userCallBack_InterstitialAdsClose.Add(
            [this](Ads::EnShowResult result) { OnAdsClose(result); });
        m_rewardSubscription =
            ads->userCallBack_RewardAdClose.Add([this](Ads::EnShowResult result) { OnAdsClose(result); });
    }
    return ads;
}

AdsManager::~AdsManager()
{
    // The mediator may have gone first, engine and all.
    if (Ads* ads = m_ads.Get())
    {
        // The handlers capture this, so they must not stay behind in a mediator that outlives the
        // object.
        ads->userCallBack_InterstitialAdsClose.Remove(m_interstitialSubscription);
        ads->userCallBack_RewardAdClose.Remove(m_rewardSubscription);
    }
}

const std::string& AdsManager::AdMobAppId() const
{
    return AdPlatform::IdsOf(m_engine).appId;
}

const std::string& AdsManager::AdMobBannerUnitId() const
{
    return AdPlatform::IdsOf(m_engine).bannerUnitId;
}

bool AdsManager::Initialize(const std::string& appId)
{
    m_AdMobManager = std::make_unique<AdMobManager>(*this);
    m_AdMobManager->Initialize(appId);
    return true;
}

bool AdsManager::Show(EnPlacementID placementID)
{
    Ads* ads = Mediator();
    bool isStarted = false;
    // Both calls on the mediator must return true for an ad to count as started. A banner
    // placement or a null mediator matches neither branch and ends as not started.
    if (ads != nullptr && placementID == EnPlacementID::rewardedVideo)
    {
        isStarted = ads->IsShowRewardAd() && ads->ShowAd_Reward();
    }
    else if (ads != nullptr && placementID == EnPlacementID::video)
    {
        isStarted = ads->IsShowInterstitialAd() && ads->ShowAd();
    }
    if (!isStarted)
    {
        // No ad started, so the outcome is recorded here instead of being left to a close
        // callback; a menu polling IsEnd() sees Failed at once.
        m_isEnd = true;
        m_result = EnResult::Failed;
        return false;
    }
    m_isEnd = false;
    return true;
}

void AdsManager::OnAdsClose(Ads::EnShowResult result)
{
    Log::Info(Format("OnAdsClose : {0}", ResultName(result)));
    m_isEnd = true;
    switch (result)
    {
    case Ads::EnShowResult::Failed:
        m_result = EnResult::Failed;
        break;
    case Ads::EnShowResult::Skipped:
        m_result = EnResult::Skipped;
        break;
    default:
        m_result = EnResult::Finished;
        break;
    }
}

float AdsManager::GetBottomBannerHeight() const
{
    return m_AdMobManager ? m_AdMobManager->GetBottomBannerHeight() : 0.0f;
}

bool AdsManager::ShowBanner(AdPosition position, const std::string& adUnitID)
{
    if (m_AdMobManager)
    {
        m_AdMobManager->ShowBanner(position, adUnitID);
    }
    else
    {
        Log::Info("初期化されていません。");
    }
    return true;
}

bool AdsManager::HideBanner(AdPosition position)
{
    if (m_AdMobManager)
    {
        m_AdMobManager->HideBanner(position);
    }
    return true;
}

} // namespace fr
