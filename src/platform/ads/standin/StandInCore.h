#pragma once

#include "platform/ads/standin/CallbackThread.h"
#include "platform/ads/standin/StandInScreen.h"
#include "platform/ads/standin/StandInSettings.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace fr
{

// Decides how one network's loads turn out and keeps a journal of what was asked.
class StandInLoadPolicy
{
public:
    StandInLoadPolicy(const StandInNetworkSettings& settings, std::uint32_t seed);

    // Records a load of the given format ("interstitial", "rewarded video", "banner", ...).
    void Request(std::string format) { m_requests.push_back(std::move(format)); }
    // Whether the next answered load brings an ad.
    bool NextSucceeds();
    const std::vector<std::string>& GetRequests() const { return m_requests; }

private:
    StandInNetworkSettings m_settings;
    std::mt19937 m_random;
    int m_answered = 0;
    std::vector<std::string> m_requests;
};

// Work that the stand-ins do later, on the game's thread, when the platform advances.
class StandInTimers
{
public:
    // Runs work after seconds, unless owner has gone by then.
    void After(float seconds, std::weak_ptr<void> owner, std::function<void()> work);
    void Advance(float seconds);

private:
    struct Entry
    {
        double due = 0.0;
        std::uint64_t order = 0;
        std::weak_ptr<void> owner;
        std::function<void()> work;
    };

    double m_now = 0.0;
    std::uint64_t m_nextOrder = 0;
    std::vector<Entry> m_entries;
};

// What the three stand-ins share. Objects that the game owns (banner views, interstitials) hold
// it weakly, so that they may outlive the platform.
struct StandInCore
{
    explicit StandInCore(const StandInAdsSettings& adsSettings)
        : settings(adsSettings), adMobLoads(settings.adMob, settings.seed),
          appLovinLoads(settings.appLovin, settings.seed + 1),
          platformAdsLoads(settings.platformAds, settings.seed + 2)
    {
    }

    // Hands a listener callback to the SDK thread.
    void Deliver(std::function<void()> callback)
    {
        if (callback)
        {
            sdkThread.Post(std::move(callback));
        }
    }

    StandInAdsSettings settings;
    StandInScreen screen;
    StandInTimers timers;
    StandInLoadPolicy adMobLoads;
    StandInLoadPolicy appLovinLoads;
    StandInLoadPolicy platformAdsLoads;
    // Last, so that it stops first and never runs a callback into a half-destroyed core.
    CallbackThread sdkThread;
};

} // namespace fr
