#pragma once

#include "platform/ads/AdMobNetwork.h"
#include "platform/ads/standin/StandInCore.h"

#include <memory>
#include <string>

namespace fr
{

class StandInRewardedVideo;

// AdMob as the desktop build has it: loads answer after the configured latency with the
// configured fill, banner views become strips on the stand-in screen, full-screen ads become
// the placeholder, and every listener callback comes from the SDK thread.
class StandInAdMob : public AdMobNetwork
{
public:
    explicit StandInAdMob(const std::shared_ptr<StandInCore>& core);
    ~StandInAdMob() override;

    void Initialize(std::string_view appId) override;
    std::unique_ptr<AdMobBannerView> CreateBannerView(std::string_view adUnitId, const AdSize& size,
                                                      AdPosition position) override;
    std::unique_ptr<AdMobInterstitial> CreateInterstitial(std::string_view adUnitId) override;
    AdMobRewardedVideo& GetRewardedVideo() override;

    bool IsInitialized() const { return !m_appId.empty(); }
    const std::string& GetAppId() const { return m_appId; }

private:
    std::weak_ptr<StandInCore> m_core;
    std::string m_appId;
    std::unique_ptr<StandInRewardedVideo> m_rewardedVideo;
};

} // namespace fr
