#pragma once

#include "engine/core/EngineModule.h"
#include "engine/core/Time.h"
#include "engine/core/TypeSlotCache.h"

#include <chrono>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace fr
{

class SceneManager;

struct EngineSettings
{
    // Real time from the wall clock; otherwise it advances by each frame's delta, so that a
    // headless run with a fixed delta repeats exactly and never waits.
    bool isRealClock = false;
    float fixedDeltaTime = Time::DefaultFixedDeltaTime;
    float maximumDeltaTime = Time::DefaultMaximumDeltaTime;
};

// The engine: clocks, scenes and modules, and the frame loop that drives them. Nothing reaches
// an engine but through a reference: components have GetEngine(), plain classes are handed one.
// Several engines may live side by side (tests build one each).
//
// One frame:
//   1. modules' OnFrameBegin (input)
//   2. zero or more fixed steps, each: first-frame hooks of new components, every component's
//      physics-step hook, modules' OnPhysicsStep (the physics world's step and its contact and
//      trigger callbacks), routines waiting for the step
//   3. first-frame hooks, modules' OnUpdate, every component's frame hook, routines waiting on
//      frames or seconds, first-frame hooks of what those switched on, modules' OnLateUpdate,
//      modules' OnGui, every component's GUI hook
//   4. modules' OnPrepareRender and OnRender, then destruction of what was destroyed, then scene loads and
//   unloads,
//      then modules' OnFrameEnd
class Engine
{
public:
    explicit Engine(EngineSettings settings = {});
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;
    ~Engine();

    Time& GetTime() { return m_time; }
    const Time& GetTime() const { return m_time; }
    SceneManager& GetScenes() { return *m_scenes; }
    // Real seconds since start-up at this very moment, moving on within a frame: the clock of work
    // that spreads itself over frames by a budget of real time. It reads the wall clock even when
    // the frame clock is virtual, since a budget is about how long the work really takes.
    double RealTimeNow() const;
    // Replaces the wall clock of RealTimeNow, for tests whose slices of work must fall the same
    // way every run; an empty function brings the wall clock back.
    void SetRealTimeNowClock(std::function<double()> clock) { m_realTimeNowClock = std::move(clock); }

    // Adds a module where its ModuleOrder puts it among the others.
    template <class T, class... Args>
    T& AddModule(Args&&... args)
    {
        auto module = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *module;
        InsertModule(std::move(module));
        return added;
    }
    template <class T>
    T* GetModule() const
    {
        return m_moduleLookups.Get<T>(
            [this]() -> T*
            {
                for (const auto& module : m_modules)
                {
                    if (auto* typed = dynamic_cast<T*>(module.get()))
                    {
                        return typed;
                    }
                }
                return nullptr;
            });
    }

    // Runs one frame that lasted delta seconds of real time.
    void Frame(float delta);
    // Runs count frames of delta seconds each: the headless driver.
    void RunFrames(int count, float delta);
    void SetIsRenderingEnabled(bool isEnabled) { m_isRenderingEnabled = isEnabled; }
    // Runs the modules' OnGui and OnPrepareRender for a picture of this frame, unless the frame
    // already ran them on its way to drawing: a frame that drew nothing has no screen layers.
    void PrepareRender();
    // The game asked to end (the player confirmed quitting); the program's loop stops after this
    // frame.
    bool IsQuitRequested() const { return m_isQuitRequested; }
    void RequestQuit() { m_isQuitRequested = true; }

private:
    void FixedStep();
    void InsertModule(std::unique_ptr<EngineModule> module);
    void RunPrepareRender();

    EngineSettings m_settings;
    Time m_time;
    std::vector<std::unique_ptr<EngineModule>> m_modules;
    // GetModule's answers; cleared when a module is added or removed.
    TypeSlotCache m_moduleLookups;
    std::unique_ptr<SceneManager> m_scenes;
    std::chrono::steady_clock::time_point m_startTime;
    double m_virtualRealTime = 0.0;
    std::function<double()> m_realTimeNowClock;
    bool m_isRenderingEnabled = true;
    // OnPrepareRender ran in this frame.
    bool m_isRenderPrepared = false;
    bool m_isQuitRequested = false;
};

} // namespace fr
