#pragma once

#include "platform/ads/PlatformAds.h"
#include "platform/ads/standin/StandInCore.h"

#include <memory>
#include <string>

namespace fr
{

// The video-ad service as the desktop build has it: the placements "video" and "rewardedVideo"
// load by themselves from the start and again after every showing or failed load.
class StandInPlatformAds : public PlatformAds
{
public:
    static constexpr float RetrySeconds = 5.0f;

    explicit StandInPlatformAds(const std::shared_ptr<StandInCore>& core);

    bool IsReady(std::string_view placementId) const override;
    void Show(std::string_view placementId, ShowOptions options) override;

private:
    struct Placement
    {
        const char* id;
        bool isRewarded;
        bool isReady = false;
    };

    Placement* Find(std::string_view placementId);
    void Load(Placement& placement, float delay);

    std::weak_ptr<StandInCore> m_core;
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
    Placement m_placements[2] = {{"video", false}, {"rewardedVideo", true}};
};

} // namespace fr
