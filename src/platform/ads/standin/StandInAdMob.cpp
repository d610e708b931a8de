/*
 * Plays the part of AdMob with placeholders on the screen instead of real ads. A load goes through
 * a timer; when it fires, the next outcome is drawn, the object's loaded flag follows it and the
 * listener is told through the core. A full-screen ad can be shown once its load has filled, and
 * its closing is reported when the placeholder goes; a banner is registered with the screen at
 * construction and merely switched visible or hidden. Timers, screen and settings belong to a
 * shared StandInCore, which the ad objects hold weakly and lock for each use.
 */
#include "platform/ads/standin/StandInAdMob.h"

#include "engine/core/Log.h"

namespace fr
{
namespace
{

constexpr const char* NetworkName = "AdMob";

// The part every stand-in AdMob object shares: its core, its life for scheduled work, and the
// load that answers after the latency.
class StandInAdMobObject
{
protected:
    explicit StandInAdMobObject(std::weak_ptr<StandInCore> core) : m_core(std::move(core)) {}

    // Schedules the answer to a load; onAnswer(success) runs on the game's thread.
    void ScheduleLoad(const std::string& format, std::function<void(bool)> onAnswer)
    {
        const auto core = m_core.lock();
        if (!core || !core->settings.adMob.isEnabled)
        {
            return; // a network that is not there never answers
        }
        core->adMobLoads.Request(format);
        // A new load replaces one still on its way.
        m_life = std::make_shared<int>(0);
        // The core owns the timers and the timers own this callback, so a shared pointer in it
        // would be a cycle that keeps the core alive.
        std::weak_ptr<StandInCore> weakCore = m_core;
        core->timers.After(core->settings.adMob.loadLatency, m_life,
                           [weakCore, onAnswer = std::move(onAnswer)]
                           {
                               if (const auto live = weakCore.lock())
                               {
                                   // The outcome is drawn when the answer comes, not when the load
                                   // is asked for, so a replaced or cancelled load uses none up.
                                   // live stays locked for the whole of onAnswer, which may
                                   // therefore lock the core again without a null check.
                                   onAnswer(live->adMobLoads.NextSucceeds());
                               }
                           });
    }
    // A full-screen ad's load: isLoaded follows the answer, and a refusal reaches onFailed as it
    // stands when the answer comes (the game may set its listener after asking).
    void ScheduleFullScreenLoad(const std::string& format, bool& isLoaded,
                                const std::function<void(const std::string&)>& onFailed)
    {
        // isLoaded and onFailed are captured by reference and read after the latency, so they must
        // be fields of this object: m_life then covers them as it covers this. A local or a
        // temporary would be gone by then.
        ScheduleLoad(format,
                     [this, &isLoaded, &onFailed](bool isFilled)
                     {
                         isLoaded = isFilled;
                         if (!isFilled && onFailed)
                         {
                             m_core.lock()->Deliver([callback = onFailed] { callback("no fill"); });
                         }
                     });
    }

    // Dropping the old token disowns the pending answer; the new one leaves the object ready for
    // another load.
    void CancelLoads() { m_life = std::make_shared<int>(0); }

    // Puts the placeholder up; onEnd runs when it goes. False when the screen is taken.
    bool BeginShowing(const std::string& format, std::function<void(StandInScreen::EnEnding)> onEnd)
    {
        // A false return must leave the ad loaded, so callers clear their flag only after true;
        // the same ad can then be shown once the screen is free.
        const auto core = m_core.lock();
        if (!core)
        {
            return false;
        }
        const StandInNetworkSettings& settings = core->settings.adMob;
        if (!core->screen.Begin({NetworkName, format, settings.adLength, settings.player}, std::move(onEnd)))
        {
            Log::Warning("stand-in AdMob: another ad is on screen; the " + format + " was not shown");
            return false;
        }
        Log::Info("stand-in AdMob: " + format + " on screen");
        return true;
    }

    // Weak because the game owns the ad objects and may keep them longer than the core. With the
    // core gone, loads and showings do nothing.
    std::weak_ptr<StandInCore> m_core;
    // Owned by this object alone, so it ends with the object. Scheduled answers capture this and
    // rely on that token to be dropped in time.
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
};

class StandInBannerView final : public AdMobBannerView, private StandInAdMobObject
{
public:
    StandInBannerView(std::weak_ptr<StandInCore> core, const AdSize& size, AdPosition position)
        : StandInAdMobObject(std::move(core))
    {
        if (const auto live = m_core.lock())
        {
            // Sized like the smart banner the settings describe; fixed sizes scale from its 50 points.
            const float smartHeight = live->screen.BannerPixels(live->settings.adMob.bannerHeight);
            // If the smart banner comes to 100 pixels, a Leaderboard 90 points high gets 100 * 90
            // / 50 = 180 and a MediumRectangle 500.
            m_height = size.isSmart ? smartHeight : smartHeight * static_cast<float>(size.height) / 50.0f;
            m_bannerId = live->screen.AddBanner(NetworkName, position, m_height);
        }
    }
    ~StandInBannerView() override { Destroy(); }

    void SetListener(Listener listener) override { m_listener = std::move(listener); }
    void LoadAd(const AdRequest&) override
    {
        if (m_isDestroyed)
        {
            return;
        }
        ScheduleLoad("banner",
                     [this](bool isFilled)
                     {
                         const auto core = m_core.lock();
                         if (isFilled)
                         {
                             // A loaded view shows itself, as the real one does.
                             m_isLoaded = true;
                             m_isShown = true;
                             Refresh();
                             if (m_listener.onAdLoaded)
                             {
                                 core->Deliver([callback = m_listener.onAdLoaded, this] { callback(*this); });
                             }
                         }
                         else if (m_listener.onAdFailedToLoad)
                         {
                             // A refusal changes no flag, so a banner that filled earlier stays up
                             // when a later load fails.
                             core->Deliver([callback = m_listener.onAdFailedToLoad, this]
                                           { callback(*this, "no fill"); });
                         }
                     });
    }
    // Before a load has filled this only records the wish, and Refresh() keeps the banner hidden.
    void Show() override
    {
        m_isShown = true;
        Refresh();
    }
    // Lasts until the next filled load, which sets m_isShown again; a Hide() made while a load is
    // pending is therefore undone by its answer.
    void Hide() override
    {
        m_isShown = false;
        Refresh();
    }
    void Destroy() override
    {
        // The destructor calls this too, so an explicit Destroy() must not remove the banner a
        // second time.
        if (m_isDestroyed)
        {
            return;
        }
        m_isDestroyed = true;
        CancelLoads();
        if (const auto core = m_core.lock())
        {
            core->screen.RemoveBanner(m_bannerId);
        }
    }
    // Zero until the first filled load; after that neither a refusal nor Destroy() resets it.
    float GetHeightInPixels() const override { return m_isLoaded ? m_height : 0.0f; }

private:
    // The one place that decides visibility: it needs both a filled load and the wish to show.
    // After Destroy() the id is no longer registered and must not reach the screen.
    void Refresh()
    {
        if (const auto core = m_core.lock(); core && !m_isDestroyed)
        {
            core->screen.SetBannerVisible(m_bannerId, m_isLoaded && m_isShown);
        }
    }

    Listener m_listener;
    int m_bannerId = 0;
    float m_height = 0.0f;
    bool m_isLoaded = false;
    bool m_isShown = false;
    bool m_isDestroyed = false;
};

class StandInInterstitial final : public AdMobInterstitial, private StandInAdMobObject
{
public:
    explicit StandInInterstitial(std::weak_ptr<StandInCore> core) : StandInAdMobObject(std::move(core)) {}

    void SetListener(Listener listener) override { m_listener = std::move(listener); }
    void LoadAd(const AdRequest&) override
    {
        if (m_isDestroyed)
        {
            return;
        }
        // m_isLoaded is left alone until the answer, so an ad that is already loaded can still be
        // shown while its replacement is on the way.
        ScheduleFullScreenLoad("interstitial", m_isLoaded, m_listener.onAdFailedToLoad);
    }
    bool IsLoaded() const override { return m_isLoaded; }
    void Show() override
    {
        if (!m_isLoaded)
        {
            Log::Warning("stand-in AdMob: interstitial shown before it loaded; ignored");
            return;
        }
        // The callbacks are taken now: the game may drop this object while its ad is up.
        std::weak_ptr<StandInCore> weakCore = m_core;
        // The ending is ignored: closing is reported the same way whether the ad was watched
        // through or not.
        if (BeginShowing("interstitial",
                         [weakCore, onClosed = m_listener.onAdClosed](StandInScreen::EnEnding)
                         {
                             if (const auto core = weakCore.lock())
                             {
                                 core->Deliver(onClosed);
                             }
                         }))
        {
            m_isLoaded = false; // one showing per load
        }
    }
    void Destroy() override
    {
        m_isDestroyed = true;
        m_isLoaded = false;
        CancelLoads();
    }

private:
    Listener m_listener;
    bool m_isLoaded = false;
    bool m_isDestroyed = false;
};

} // namespace

// One object serves all rewarded showings. StandInAdMob makes it and hands out a reference, so it
// has no Destroy() and may be loaded again at any time.
class StandInRewardedVideo final : public AdMobRewardedVideo, private StandInAdMobObject
{
public:
    explicit StandInRewardedVideo(std::weak_ptr<StandInCore> core) : StandInAdMobObject(std::move(core)) {}

    void SetListener(Listener listener) override { m_listener = std::move(listener); }
    void LoadAd(const AdRequest&, std::string_view) override
    {
        // Unlike the interstitial, a new load gives up the current ad at once, so IsLoaded() is
        // false until the answer.
        m_isLoaded = false;
        ScheduleFullScreenLoad("rewarded video", m_isLoaded, m_listener.onAdFailedToLoad);
    }
    bool IsLoaded() const override { return m_isLoaded; }
    void Show() override
    {
        if (!m_isLoaded)
        {
            Log::Warning("stand-in AdMob: rewarded video shown before it loaded; ignored");
            return;
        }
        std::weak_ptr<StandInCore> weakCore = m_core;
        // The whole listener is copied, so a SetListener() made while the ad is up does not affect
        // this showing.
        auto onEnd = [weakCore, listener = m_listener](StandInScreen::EnEnding ending)
        {
            const auto core = weakCore.lock();
            if (!core)
            {
                return;
            }
            // The reward is handed over before the closing, so a game that settles up in
            // onAdClosed has been told of it first. Watched gives onAdRewarded("coins", 1.0) and
            // then onAdClosed; other endings give the closing alone.
            if (ending == StandInScreen::EnEnding::Watched && listener.onAdRewarded)
            {
                core->Deliver([callback = listener.onAdRewarded] { callback("coins", 1.0); });
            }
            core->Deliver(listener.onAdClosed);
        };
        if (BeginShowing("rewarded video", std::move(onEnd)))
        {
            m_isLoaded = false;
        }
    }

private:
    Listener m_listener;
    bool m_isLoaded = false;
};

StandInAdMob::StandInAdMob(const std::shared_ptr<StandInCore>& core)
    : m_core(core), m_rewardedVideo(std::make_unique<StandInRewardedVideo>(core))
{
}

StandInAdMob::~StandInAdMob() = default;

void StandInAdMob::Initialize(std::string_view appId)
{
    // The stored id doubles as the mark of an earlier call: a repeat replaces the id but is not
    // logged again.
    if (m_appId.empty())
    {
        Log::Info("stand-in AdMob initialised");
    }
    m_appId = std::string(appId);
}

// The unit id is ignored, so the look depends on size, position and the settings alone. The view
// takes its place on the screen here, but stays hidden until a load fills.
std::unique_ptr<AdMobBannerView> StandInAdMob::CreateBannerView(std::string_view, const AdSize& size,
                                                                AdPosition position)
{
    return std::make_unique<StandInBannerView>(m_core, size, position);
}

std::unique_ptr<AdMobInterstitial> StandInAdMob::CreateInterstitial(std::string_view)
{
    return std::make_unique<StandInInterstitial>(m_core);
}

AdMobRewardedVideo& StandInAdMob::GetRewardedVideo()
{
    // The reference is good for as long as this StandInAdMob lives.
    return *m_rewardedVideo;
}

} // namespace fr
