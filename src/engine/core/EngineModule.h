#pragma once

namespace fr
{

class Engine;

// A service of the engine (input, physics, cameras, UI, rendering, audio) that takes part in
// the frame. Modules run in the order they were added, at these points of each frame:
//   OnFrameBegin   before anything else: poll input
//   OnPhysicsStep  in each fixed step, after the components' physics-step hooks
//   OnUpdate       before the components' frame hooks (UI events)
//   OnLateUpdate   after the frame hooks and routines (camera brain)
//   OnGui          before the components' GUI hooks (layout settles here)
//   OnRender       after the GUI pass; skipped when nothing draws
//   OnFrameEnd     after destruction and scene loads
class EngineModule
{
public:
    virtual ~EngineModule() = default;

    virtual void OnFrameBegin(Engine&) {}
    virtual void OnPhysicsStep(Engine&, float) {}
    virtual void OnUpdate(Engine&) {}
    virtual void OnLateUpdate(Engine&) {}
    virtual void OnGui(Engine&) {}
    virtual void OnRender(Engine&) {}
    virtual void OnFrameEnd(Engine&) {}
};

} // namespace fr
