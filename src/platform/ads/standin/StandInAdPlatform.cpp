#include "platform/ads/standin/StandInAdPlatform.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSystem.h"
#include "platform/ads/standin/StandInAdOverlay.h"

namespace fr
{

StandInAdPlatform::StandInAdPlatform(const StandInAdsSettings& settings, AdSettings ids)
    : AdPlatform(std::move(ids)), m_core(std::make_shared<StandInCore>(settings)), m_adMob(m_core),
      m_appLovin(m_core, GetIds().HasSdkKey()), m_platformAds(m_core)
{
}

StandInAdPlatform::~StandInAdPlatform() = default;

void StandInAdPlatform::Advance(float seconds)
{
    // A load due now is answered before the countdown moves. The wait comes last, so that it
    // covers the callbacks posted by both steps.
    m_core->timers.Advance(seconds);
    m_core->screen.Advance(seconds);
    m_core->sdkThread.WaitIdle();
}

void StandInAdPlatform::OnFrameBegin(Engine& engine)
{
    if (const Input* input = engine.GetModule<Input>())
    {
        m_core->screen.SetPixelsPerPoint(input->GetPixelsPerPoint());
    }
    // Ads run on real time: a paused game does not stop them.
    Advance(engine.GetTime().UnscaledDeltaTime());
    if (!m_overlay && engine.GetModule<UiSystem>() != nullptr && engine.GetScenes().GetLoadedSceneCount() > 0)
    {
        CreateOverlay(engine);
    }
}

void StandInAdPlatform::CreateOverlay(Engine& engine)
{
    SceneManager& scenes = engine.GetScenes();
    SceneObject& overlay = scenes.CreateObject("Stand-in Ads");
    scenes.DontDestroyOnLoad(overlay);
    UiFactory::AddCanvas(overlay, StandInAdOverlay::SortOrder);
    overlay.AddComponent<StandInAdOverlay>();
    m_overlay.Reset(&overlay);
}

} // namespace fr
