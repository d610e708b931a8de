#pragma once

#include "platform/ads/AppLovinNetwork.h"
#include "platform/ads/standin/StandInCore.h"

#include <memory>
#include <string>

namespace fr
{

// AppLovin as the desktop build has it: one incentivised interstitial preloaded at a time, event
// texts sent from the SDK thread to the named receiver, a banner strip at the bottom.
class StandInAppLovin : public AppLovinNetwork
{
public:
    StandInAppLovin(const std::shared_ptr<StandInCore>& core, bool hasSdkKey);
    ~StandInAppLovin() override;

    void InitializeSdk() override;
    void SetEventReceiver(std::string objectName, MessageSink sink) override;
    void PreloadIncentivizedInterstitial() override;
    bool IsIncentivizedInterstitialReady() const override { return m_isReady; }
    void ShowRewardedInterstitial() override { ShowIncentivized(true); }
    void ShowInterstitial() override { ShowIncentivized(false); }
    void ShowBanner(float x, float y) override;
    void HideBanner() override;

    bool IsInitialized() const { return m_isInitialized; }

private:
    void ShowIncentivized(bool isRewarded);
    // Sends one event text to the receiver from the SDK thread.
    void Send(std::string text);

    std::weak_ptr<StandInCore> m_core;
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
    std::string m_receiver;
    MessageSink m_sink;
    int m_bannerId = 0;
    bool m_isInitialized = false;
    bool m_hasSdkKey = false;
    bool m_isReady = false;
    bool m_isLoading = false;
};

} // namespace fr
