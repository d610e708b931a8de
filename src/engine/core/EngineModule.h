#pragma once

#include <typeindex>
#include <vector>

namespace fr
{

class Engine;

// Where a module stands among the others: the modules it must run before and after in every
// phase, whenever those are in the engine too (a module that is absent constrains nothing). The
// engine keeps its modules in this order, and otherwise in the order they were added; an order
// that loops stops the program with a message naming the modules on the loop.
struct ModuleOrder
{
    std::vector<std::type_index> runsBefore;
    std::vector<std::type_index> runsAfter;
};

// A service of the engine (input, physics, cameras, UI, rendering, audio) that takes part in
// the frame. In each phase the modules run in the engine's order (see ModuleOrder), at these
// points of each frame:
//   OnFrameBegin     before anything else: poll input
//   OnPhysicsStep    in each fixed step, after the components' physics-step hooks
//   OnUpdate         before the components' frame hooks (UI events)
//   OnLateUpdate     after the frame hooks and routines (camera brain)
//   OnGui            before the components' GUI hooks (layout settles here)
//   OnPrepareRender  after the GUI pass, before any module's OnRender: hand the renderer what
//                    it draws this frame (the UI's layers). Also run, with OnGui, when a picture
//                    is taken of a frame that drew nothing (Engine::PrepareRender)
//   OnRender         draw; skipped when nothing draws
//   OnFrameEnd       after destruction and scene loads
// Destruction goes the other way: a module is destroyed before those it runs after.
class EngineModule
{
public:
    virtual ~EngineModule() = default;

    virtual ModuleOrder GetOrder() const { return {}; }

    virtual void OnFrameBegin(Engine&) {}
    virtual void OnPhysicsStep(Engine&, float) {}
    virtual void OnUpdate(Engine&) {}
    virtual void OnLateUpdate(Engine&) {}
    virtual void OnGui(Engine&) {}
    virtual void OnPrepareRender(Engine&) {}
    virtual void OnRender(Engine&) {}
    virtual void OnFrameEnd(Engine&) {}
};

} // namespace fr
