#include "platform/ads/standin/StandInAppLovin.h"

#include "engine/core/Log.h"

namespace fr
{
namespace
{
constexpr const char* NetworkName = "AppLovin";
}

StandInAppLovin::StandInAppLovin(const std::shared_ptr<StandInCore>& core, bool hasSdkKey)
    : m_core(core), m_hasSdkKey(hasSdkKey)
{
}

StandInAppLovin::~StandInAppLovin()
{
    if (const auto core = m_core.lock(); core && m_bannerId != 0)
    {
        core->screen.RemoveBanner(m_bannerId);
    }
}

void StandInAppLovin::InitializeSdk()
{
    if (m_isInitialized)
    {
        return;
    }
    m_isInitialized = true;
    // The key itself stays out of the log.
    Log::Info(m_hasSdkKey ? "stand-in AppLovin initialised with its SDK key"
                          : "stand-in AppLovin initialised without an SDK key");
}

void StandInAppLovin::SetEventReceiver(std::string objectName, MessageSink sink)
{
    m_receiver = std::move(objectName);
    m_sink = std::move(sink);
}

void StandInAppLovin::PreloadIncentivizedInterstitial()
{
    const auto core = m_core.lock();
    // Ignored while an ad is ready or on its way, so repeated calls cannot queue a second load.
    if (!core || !core->settings.appLovin.isEnabled || m_isReady || m_isLoading)
    {
        return;
    }
    core->appLovinLoads.Request("incentivized interstitial");
    m_isLoading = true;
    // Passing m_life as the owner drops this work once the object has gone, which keeps the
    // captured this valid. The core is alive inside the work because its own timers run it.
    core->timers.After(core->settings.appLovin.loadLatency, m_life,
                       [this]
                       {
                           m_isLoading = false;
                           m_isReady = m_core.lock()->appLovinLoads.NextSucceeds();
                           Send(m_isReady ? "LOADED" : "LOADFAILED");
                       });
}

void StandInAppLovin::ShowIncentivized(bool isRewarded)
{
    const auto core = m_core.lock();
    if (!core)
    {
        return;
    }
    const std::string format = isRewarded ? "rewarded video" : "interstitial";
    const StandInNetworkSettings& settings = core->settings.appLovin;
    std::weak_ptr<int> life = m_life;
    auto onEnd = [this, life, isRewarded](StandInScreen::EnEnding ending)
    {
        if (life.expired())
        {
            return;
        }
        // An early close of a rewarded ad sends neither verdict, only HIDDEN, which comes last for
        // every ending.
        if (isRewarded && ending == StandInScreen::EnEnding::Watched)
        {
            Send("REWARDAPPROVED");
        }
        else if (isRewarded && ending == StandInScreen::EnEnding::Skipped)
        {
            Send("USERDECLINED");
        }
        Send("HIDDEN");
    };
    // Begin refuses while any network's placeholder is up; the loaded ad then stays ready for
    // another try.
    if (!m_isReady || !core->screen.Begin({NetworkName, format, settings.adLength, settings.player}, onEnd))
    {
        Send("DISPLAYFAILED");
        return;
    }
    m_isReady = false;
    Log::Info("stand-in AppLovin: " + format + " on screen");
    Send("DISPLAYED");
}

void StandInAppLovin::ShowBanner(float, float y)
{
    const auto core = m_core.lock();
    if (!core || !core->settings.appLovin.isEnabled)
    {
        return;
    }
    const AdPosition position = y == PositionBottom ? AdPosition::Bottom : AdPosition::Top;
    const StandInScreen::Banner* banner = core->screen.GetBanner(m_bannerId);
    if (banner == nullptr || banner->position != position)
    {
        core->screen.RemoveBanner(m_bannerId);
        m_bannerId = core->screen.AddBanner(NetworkName, position,
                                            core->screen.BannerPixels(core->settings.appLovin.bannerHeight));
    }
    core->screen.SetBannerVisible(m_bannerId, true);
}

void StandInAppLovin::HideBanner()
{
    if (const auto core = m_core.lock())
    {
        core->screen.SetBannerVisible(m_bannerId, false);
    }
}

void StandInAppLovin::Send(std::string text)
{
    const auto core = m_core.lock();
    if (!core || !m_sink)
    {
        return; // nobody named a receiver yet
    }
    // Sink and receiver are copied into the callback, so a later SetEventReceiver does not
    // redirect texts already posted.
    core->Deliver([sink = m_sink, receiver = m_receiver, text = std::move(text)] { sink(receiver, text); });
}

} // namespace fr
