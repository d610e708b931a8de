#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "game/ads/Ads.h"
#include "game/data/GameContext.h"
#include "platform/ads/standin/StandInAdPlatform.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace fr::testing
{

// Stand-ins that answer at once and show 0.25 s ads watched to the end, unless a test says
// otherwise.
inline StandInAdsSettings QuickStandIns()
{
    StandInAdsSettings settings;
    for (StandInNetworkSettings* network : {&settings.adMob, &settings.appLovin, &settings.platformAds})
    {
        network->loadLatency = 0.0f;
        network->adLength = 0.25f;
    }
    return settings;
}

inline StandInAdsSettings QuickStandIns(std::string_view option)
{
    StandInAdsSettings settings = QuickStandIns();
    if (const Result<void> applied = ApplyStandInAdsOption(option, settings); !applied)
    {
        ADD_FAILURE() << applied.GetError();
    }
    return settings;
}

// An engine with the stand-in networks, a session's context and the mediator on the object
// "Ads", set up by configure before it goes live.
class AdsWorld
{
public:
    static constexpr float FrameSeconds = 0.125f; // exact in binary, so clocks add up exactly

    explicit AdsWorld(const StandInAdsSettings& settings = QuickStandIns(),
                      const std::function<void(Ads&)>& configure = {})
        : platform(engine.AddModule<StandInAdPlatform>(settings))
    {
        engine.AddModule<GameContext>(engine, GameServices{});
        SceneObject& object = engine.GetScenes().CreateObject(Ads::c_ObjectName);
        object.SetActive(false);
        ads = &object.AddComponent<Ads>();
        if (configure)
        {
            configure(*ads);
        }
        object.SetActive(true);
    }

    void Frames(int count) { engine.RunFrames(count, FrameSeconds); }
    double Now() const { return engine.GetTime().GameTime(); }
    // The network whose placeholder is up, or empty.
    std::string OnScreen() const
    {
        const StandInScreen::Showing* showing = platform.GetScreen().GetShowing();
        return showing != nullptr ? showing->network : std::string();
    }
    // The mediator's log lines that name the network it tried.
    std::vector<std::string> Attempts() const
    {
        std::vector<std::string> attempts;
        for (const std::string& line : log.Texts())
        {
            if (line.rfind("AdExecute : ", 0) == 0)
            {
                attempts.push_back(line.substr(12));
            }
        }
        return attempts;
    }

    LogCapture log;
    Engine engine;
    StandInAdPlatform& platform;
    Ads* ads = nullptr;
};

// Collects what the mediator reports.
struct Reports
{
    explicit Reports(Ads& ads)
    {
        ads.userCallBack_InterstitialAdsClose.Add([this](Ads::EnShowResult r) { interstitial.push_back(r); });
        ads.userCallBack_RewardAdClose.Add([this](Ads::EnShowResult r) { rewarded.push_back(r); });
    }
    std::vector<Ads::EnShowResult> interstitial;
    std::vector<Ads::EnShowResult> rewarded;
};

} // namespace fr::testing
