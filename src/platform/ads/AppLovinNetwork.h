#pragma once

#include <functional>
#include <string>

namespace fr
{

// The second network. It reports what happens as short texts ("LOADED", "REWARDAPPROVED",
// "HIDDEN", ...) addressed to a named scene object.
class AppLovinNetwork
{
public:
    // Delivers one event text to the scene object of that name; called on any thread.
    using MessageSink = std::function<void(const std::string& objectName, const std::string& text)>;

    // Banner coordinates that stand for the centre and the bottom edge rather than pixels.
    static constexpr float PositionCenter = -10000.0f;
    static constexpr float PositionBottom = -50000.0f;

    virtual ~AppLovinNetwork() = default;

    virtual void InitializeSdk() = 0;
    virtual void SetEventReceiver(std::string objectName, MessageSink sink) = 0;
    // The incentivised interstitial, with no zone.
    virtual void PreloadIncentivizedInterstitial() = 0;
    virtual bool IsIncentivizedInterstitialReady() const = 0;
    virtual void ShowRewardedInterstitial() = 0;
    virtual void ShowInterstitial() = 0;
    virtual void ShowBanner(float x, float y) = 0;
    virtual void HideBanner() = 0;
};

} // namespace fr
