#pragma once

#include "engine/camera/CameraState.h"
#include "engine/core/EngineModule.h"
#include "engine/scene/Ref.h"

namespace fr
{

class VirtualCamera;

// Drives the main camera from the virtual camera with the highest priority. When another rig
// becomes live the view blends from where it was over a short time, easing in and out.
class CameraBrain : public EngineModule
{
public:
    static constexpr float DefaultBlendSeconds = 1.0f;

    float GetBlendSeconds() const { return m_blendSeconds; }
    // 0 cuts at once.
    void SetBlendSeconds(float seconds) { m_blendSeconds = seconds < 0.0f ? 0.0f : seconds; }

    // The next view comes straight from the live rig, with no blend from the view before: for a
    // jump of the scene (a restart) that a sweep across it would only blur.
    void Cut() { m_isCutNext = true; }

    VirtualCamera* GetLiveCamera() const { return m_live.Get(); }
    bool IsBlending() const { return m_isBlending; }
    // What the main camera was given last.
    const CameraState& GetOutput() const { return m_output; }

    void OnLateUpdate(Engine& engine) override;

private:
    VirtualCamera* PickLive(Engine& engine) const;

    float m_blendSeconds = DefaultBlendSeconds;
    Ref<VirtualCamera> m_live;
    bool m_hasOutput = false;
    CameraState m_output;
    CameraState m_blendFrom;
    float m_blendElapsed = 0.0f;
    bool m_isBlending = false;
    bool m_isCutNext = false;
};

} // namespace fr
