#include "engine/core/Engine.h"

#include "engine/core/Log.h"
#include "engine/core/ModuleSort.h"
#include "engine/scene/SceneManager.h"

#include <cstdlib>

namespace fr
{
Engine::Engine(EngineSettings settings) : m_settings(settings), m_startTime(std::chrono::steady_clock::now())
{
    m_time.SetFixedDeltaTime(settings.fixedDeltaTime);
    m_time.SetMaximumDeltaTime(settings.maximumDeltaTime);
    m_scenes = std::make_unique<SceneManager>(*this);
}

Engine::~Engine()
{
    // Scenes go first: their components' destroy hooks may still use the modules.
    m_scenes.reset();
    while (!m_modules.empty())
    {
        // A module's destructor may still look up the ones added before it.
        m_moduleLookups.Clear();
        m_modules.pop_back();
    }
    m_moduleLookups.Clear();
}

double Engine::RealTimeNow() const
{
    if (m_realTimeNowClock)
    {
        return m_realTimeNowClock();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_startTime).count();
}

void Engine::Frame(float delta)
{
    double realTime = 0.0;
    if (m_settings.isRealClock)
    {
        realTime = std::chrono::duration<double>(std::chrono::steady_clock::now() - m_startTime).count();
    }
    else
    {
        m_virtualRealTime += delta > 0.0f ? delta : 0.0f;
        realTime = m_virtualRealTime;
    }
    m_time.BeginFrame(delta, realTime);
    m_isRenderPrepared = false;
    SceneManager& scenes = *m_scenes;

    for (auto& module : m_modules)
    {
        module->OnFrameBegin(*this);
    }

    while (m_time.IsFixedStepDue())
    {
        FixedStep();
    }

    scenes.RunPendingStarts();
    for (auto& module : m_modules)
    {
        module->OnUpdate(*this);
    }
    scenes.ForEachActive(Component::EnHook::Update, [](Component& component) { component.OnUpdate(); });
    scenes.GetRoutines().ResumeAfterFrame(m_time);
    // Whatever the frame hooks switched on starts before this frame is drawn, so a screen shown
    // by an update never appears for a frame in its unstarted state.
    scenes.RunPendingStarts();
    for (auto& module : m_modules)
    {
        module->OnLateUpdate(*this);
    }
    for (auto& module : m_modules)
    {
        module->OnGui(*this);
    }
    scenes.ForEachActive(Component::EnHook::Gui, [](Component& component) { component.OnGui(); });

    if (m_isRenderingEnabled)
    {
        RunPrepareRender();
        for (auto& module : m_modules)
        {
            module->OnRender(*this);
        }
    }
    scenes.EndFrame();
    for (auto& module : m_modules)
    {
        module->OnFrameEnd(*this);
    }
}

void Engine::PrepareRender()
{
    if (m_isRenderPrepared)
    {
        return;
    }
    for (auto& module : m_modules)
    {
        module->OnGui(*this);
    }
    RunPrepareRender();
}

void Engine::RunPrepareRender()
{
    for (auto& module : m_modules)
    {
        module->OnPrepareRender(*this);
    }
    m_isRenderPrepared = true;
}

void Engine::InsertModule(std::unique_ptr<EngineModule> module)
{
    m_modules.push_back(std::move(module));
    m_moduleLookups.Clear();
    // A loop in the modules' order is a fault of the program that builds the engine: no order
    // would let every module see what it needs, so it stops here rather than run one wrongly.
    if (Result<void> sorted = SortModules(m_modules); !sorted)
    {
        Log::Error(sorted.GetError());
        std::abort();
    }
}

void Engine::FixedStep()
{
    SceneManager& scenes = *m_scenes;
    m_time.BeginFixedStep();
    scenes.RunPendingStarts();
    scenes.ForEachActive(Component::EnHook::FixedUpdate,
                         [](Component& component) { component.OnFixedUpdate(); });
    for (auto& module : m_modules)
    {
        module->OnPhysicsStep(*this, m_time.FixedDeltaTime());
    }
    scenes.GetRoutines().ResumeAfterFixedStep(m_time);
    m_time.EndFixedStep();
}

void Engine::RunFrames(int count, float delta)
{
    for (int i = 0; i < count; ++i)
    {
        Frame(delta);
    }
}

} // namespace fr
