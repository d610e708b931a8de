#include "engine/scene/Routine.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <exception>

namespace fr
{
namespace
{

void SetWait(Routine::Handle handle, RoutineWait::EnKind kind, double until, std::int64_t issuedAt)
{
    RoutineWait& wait = handle.promise().root->wait;
    wait.kind = kind;
    wait.until = until;
    wait.issuedAt = issuedAt;
}

const Time& Clock()
{
    return Engine::Current().GetTime();
}

} // namespace

void Routine::promise_type::unhandled_exception()
{
    Log::Error("a routine threw an exception");
    std::terminate();
}

void Routine::Resume()
{
    if (IsDone())
    {
        return;
    }
    promise_type& root = m_handle.promise();
    root.wait = {};
    Handle target = root.leaf ? root.leaf : m_handle;
    target.resume();
}

void WaitFrame::await_suspend(Routine::Handle handle) const noexcept
{
    SetWait(handle, RoutineWait::EnKind::Frame, 0.0, Clock().FrameCount());
}

void WaitSeconds::await_suspend(Routine::Handle handle) const noexcept
{
    SetWait(handle, RoutineWait::EnKind::GameSeconds, Clock().GameTime() + seconds, Clock().FrameCount());
}

void WaitRealSeconds::await_suspend(Routine::Handle handle) const noexcept
{
    SetWait(handle, RoutineWait::EnKind::RealSeconds, Clock().RealTimeSinceStartup() + seconds,
            Clock().FrameCount());
}

void WaitFixedStep::await_suspend(Routine::Handle handle) const noexcept
{
    SetWait(handle, RoutineWait::EnKind::FixedStep, 0.0, Clock().FixedStepCount());
}

} // namespace fr
