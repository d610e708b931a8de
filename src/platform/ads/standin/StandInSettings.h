#pragma once

#include "engine/core/Result.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fr
{

// How one desktop stand-in network behaves.
struct StandInNetworkSettings
{
    // What the simulated viewer does with a full-screen ad.
    enum class EnPlayer
    {
        Finish,     // watches to the end, then closes
        Skip,       // declines or skips as soon as the ad lets them
        CloseEarly, // closes halfway through
        Manual,     // nobody: the person at the desktop presses the close button
    };

    bool isEnabled = true;    // off: the network never answers, as if it were not installed
    float fillRate = 1.0f;    // chance that a load brings an ad, 0..1
    float loadLatency = 1.0f; // seconds until a load answers
    int loadFailures = 0;     // the first this many loads fail whatever the fill rate
    EnPlayer player = EnPlayer::Finish;
    float adLength = 5.0f; // seconds of the countdown
    // Pixels; unset, a banner is as tall as a phone's: 50 points at the display's density.
    std::optional<float> bannerHeight;

    bool operator==(const StandInNetworkSettings&) const = default;
};

struct StandInAdsSettings
{
    StandInNetworkSettings adMob;
    StandInNetworkSettings appLovin;
    StandInNetworkSettings platformAds;
    std::uint32_t seed = 1; // fill draws repeat from run to run

    bool operator==(const StandInAdsSettings&) const = default;
};

// Applies an option such as "admob:fill=0.8,latency=1.5,fail=0,player=finish;applovin:off" on top
// of settings. A failure names the faulty part, and leaves settings untouched.
Result<void> ApplyStandInAdsOption(std::string_view option, StandInAdsSettings& settings);
// The option's syntax, for the command line's usage text.
const char* StandInAdsOptionHelp();

std::string_view PlayerName(StandInNetworkSettings::EnPlayer player);
bool ParsePlayerName(std::string_view name, StandInNetworkSettings::EnPlayer& player);

} // namespace fr
