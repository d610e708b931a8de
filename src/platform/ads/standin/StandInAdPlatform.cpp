#include "platform/ads/standin/StandInAdPlatform.h"

#include "engine/core/Engine.h"

namespace fr
{

StandInAdPlatform::StandInAdPlatform(const StandInAdsSettings& settings)
    : m_core(std::make_shared<StandInCore>(settings)), m_adMob(m_core), m_appLovin(m_core),
      m_platformAds(m_core)
{
}

StandInAdPlatform::~StandInAdPlatform() = default;

void StandInAdPlatform::Advance(float seconds)
{
    m_core->timers.Advance(seconds);
    m_core->screen.Advance(seconds);
    m_core->sdkThread.WaitIdle();
}

void StandInAdPlatform::OnFrameBegin(Engine& engine)
{
    // Ads run on real time: a paused game does not stop them.
    Advance(engine.GetTime().UnscaledDeltaTime());
}

} // namespace fr
