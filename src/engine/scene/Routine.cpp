/*
 * Resumes routines and records what a suspended one waits for. Resume enters the innermost nested
 * routine; when that awaits one of the Wait types, await_suspend writes the wait to the root
 * promise, which is where the scheduler reads it. The clock values come from the Time handed to
 * the current Resume.
 */
#include "engine/scene/Routine.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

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

const Time& Clock(Routine::Handle handle)
{
    return *handle.promise().root->clock;
}

} // namespace

void Routine::promise_type::unhandled_exception()
{
    Log::Error("a routine threw an exception");
    std::terminate();
}

void Routine::Resume(const Time& clock)
{
    if (IsDone())
    {
        return;
    }
    promise_type& root = m_handle.promise();
    // Cleared first, so a routine that ends leaves no old wait behind.
    root.wait = {};
    root.clock = &clock;
    // leaf is empty until a nested routine is first awaited; until then the root itself is
    // resumed.
    Handle target = root.leaf ? root.leaf : m_handle;
    target.resume();
}

void WaitFrame::await_suspend(Routine::Handle handle) const noexcept
{
    SetWait(handle, RoutineWait::EnKind::Frame, 0.0, Clock(handle).FrameCount());
}

void WaitSeconds::await_suspend(Routine::Handle handle) const noexcept
{
    const Time& clock = Clock(handle);
    // With seconds at 16 and game time at 2, until becomes 18.
    SetWait(handle, RoutineWait::EnKind::GameSeconds, clock.GameTime() + seconds, clock.FrameCount());
}

void WaitRealSeconds::await_suspend(Routine::Handle handle) const noexcept
{
    const Time& clock = Clock(handle);
    SetWait(handle, RoutineWait::EnKind::RealSeconds, clock.RealTimeSinceStartup() + seconds,
            clock.FrameCount());
}

void WaitFixedStep::await_suspend(Routine::Handle handle) const noexcept
{
    SetWait(handle, RoutineWait::EnKind::FixedStep, 0.0, Clock(handle).FixedStepCount());
}

} // namespace fr
