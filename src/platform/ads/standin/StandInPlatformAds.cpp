/*
 * Keeps two video placements loaded without being asked: the constructor starts a load for each, a
 * failed load is retried, and the end of a showing starts the next. Show puts a ready placement on
 * the shared screen and reports its result through the SDK thread. With the network disabled no
 * load starts, so Show can only report failure.
 */
#include "platform/ads/standin/StandInPlatformAds.h"

#include "engine/core/Log.h"

namespace fr
{

StandInPlatformAds::StandInPlatformAds(const std::shared_ptr<StandInCore>& core) : m_core(core)
{
    for (Placement& placement : m_placements)
    {
        Load(placement, 0.0f);
    }
}

bool StandInPlatformAds::IsReady(std::string_view placementId) const
{
    for (const Placement& placement : m_placements)
    {
        if (placementId == placement.id)
        {
            return placement.isReady;
        }
    }
    return false;
}

StandInPlatformAds::Placement* StandInPlatformAds::Find(std::string_view placementId)
{
    for (Placement& placement : m_placements)
    {
        if (placementId == placement.id)
        {
            return &placement;
        }
    }
    return nullptr;
}

void StandInPlatformAds::Show(std::string_view placementId, ShowOptions options)
{
    const auto core = m_core.lock();
    if (!core)
    {
        return;
    }
    // Holds the core weakly and the callback by value, so it needs nothing of this object and can
    // still report after it has gone.
    auto report = [core = m_core, callback = std::move(options.resultCallback)](EnShowResult result)
    {
        if (const auto live = core.lock(); live && callback)
        {
            live->Deliver([callback, result] { callback(result); });
        }
    };
    Placement* placement = Find(placementId);
    const StandInNetworkSettings& settings = core->settings.platformAds;
    std::weak_ptr<int> life = m_life;
    auto onEnd = [this, life, placement, report](StandInScreen::EnEnding ending)
    {
        report(ending == StandInScreen::EnEnding::Watched ? EnShowResult::Finished : EnShowResult::Skipped);
        // The placement lies inside this object, so it may be used only while the object lives. It
        // cannot be null here, since Show fails an unknown id before reaching Begin.
        if (!life.expired())
        {
            Load(*placement, 0.0f);
        }
    };
    // A placement refused because another placeholder is up keeps its ready state.
    if (placement == nullptr || !placement->isReady ||
        !core->screen.Begin({"PlatformAds", placement->isRewarded ? "rewarded video" : "video",
                             settings.adLength, settings.player},
                            onEnd))
    {
        report(EnShowResult::Failed);
        return;
    }
    placement->isReady = false;
    Log::Info(std::string("stand-in PlatformAds: ") + placement->id + " on screen");
}

void StandInPlatformAds::Load(Placement& placement, float delay)
{
    const auto core = m_core.lock();
    if (!core || !core->settings.platformAds.isEnabled)
    {
        return;
    }
    core->platformAdsLoads.Request(placement.id);
    core->timers.After(delay + core->settings.platformAds.loadLatency, m_life,
                       [this, &placement]
                       {
                           placement.isReady = m_core.lock()->platformAdsLoads.NextSucceeds();
                           if (!placement.isReady)
                           {
                               // The next answer comes RetrySeconds plus the latency later: with a
                               // latency of 1 second, 6 seconds after this failure.
                               Load(placement, RetrySeconds);
                           }
                       });
}

} // namespace fr
