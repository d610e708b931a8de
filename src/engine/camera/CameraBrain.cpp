/*
 * Each late update moves all of the engine's enabled rigs, picks the live one and writes its view,
 * or a blend toward it, to the main camera. Rigs are updated before the pick, so the view is this
 * frame's. The last output is kept between frames as the start of the next blend.
 */
#include "engine/camera/CameraBrain.h"

#include "engine/camera/Camera.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Engine.h"

namespace fr
{

VirtualCamera* CameraBrain::PickLive(Engine& engine) const
{
    VirtualCamera* best = nullptr;
    for (VirtualCamera* rig : EnabledList<VirtualCamera>::Items())
    {
        if (&rig->GetEngine() != &engine)
        {
            continue;
        }
        // The stamp breaks ties in favour of the later rig, so list order does not decide between
        // stamped rigs.
        if (best == nullptr || rig->GetPriority() > best->GetPriority() ||
            (rig->GetPriority() == best->GetPriority() && rig->GetPriorityStamp() > best->GetPriorityStamp()))
        {
            best = rig;
        }
    }
    return best;
}

void CameraBrain::OnLateUpdate(Engine& engine)
{
    const float deltaTime = engine.GetTime().DeltaTime();
    Camera* main = Camera::GetMain(engine);
    const float aspect = main != nullptr ? main->GetAspect() : 540.0f / 960.0f;
    // Copy: a rig's update never enables or disables another, but the list is shared.
    const std::vector<VirtualCamera*> rigs = EnabledList<VirtualCamera>::Items();
    for (VirtualCamera* rig : rigs)
    {
        if (&rig->GetEngine() == &engine)
        {
            rig->UpdateState(deltaTime, aspect);
        }
    }

    VirtualCamera* live = PickLive(engine);
    if (live == nullptr)
    {
        // The output is kept, so a rig that goes live later blends from the last view shown.
        m_live.Reset();
        m_isBlending = false;
        return;
    }
    if (live != m_live.Get())
    {
        // The first live rig cuts in; later changes blend from the view as it is now.
        if (m_hasOutput && m_blendSeconds > 0.0f && !m_isCutNext)
        {
            // Starting from the output rather than the old rig's state avoids a jump when a change
            // arrives in the middle of a blend.
            m_blendFrom = m_output;
            m_blendElapsed = 0.0f;
            m_isBlending = true;
        }
        m_live.Reset(live);
    }

    // Handled after the change of rig, so a cut also ends a blend already running. With no live
    // rig the request stays pending.
    if (m_isCutNext)
    {
        m_isBlending = false;
        m_isCutNext = false;
    }
    const CameraState target = live->GetState();
    if (m_isBlending)
    {
        m_blendElapsed += deltaTime;
        const float t = Clamp01(m_blendElapsed / m_blendSeconds);
        // Smoothstep, with no speed at either end: a quarter of the time gives 0.0625 * 2.5, about
        // 0.16 of the way.
        const float eased = t * t * (3.0f - 2.0f * t);
        m_output = CameraState::Blend(m_blendFrom, target, eased);
        m_isBlending = t < 1.0f;
    }
    else
    {
        m_output = target;
    }
    m_hasOutput = true;

    if (main != nullptr)
    {
        main->GetNode().SetPlacement(m_output.position, m_output.rotation);
        main->SetFieldOfView(m_output.fieldOfView);
    }
}

} // namespace fr
