/*
 * Keeps started routines with their owners and resumes those whose recorded wait has been met.
 * Start runs a routine up to its first wait; the two resume passes then pick entries by the kind
 * of wait. Stopping only marks an entry, and Reap frees the marked ones once m_passDepth is back
 * at zero, so a coroutine frame is not destroyed while its routine is still on the call stack.
 */
#include "engine/scene/RoutineScheduler.h"

#include "engine/core/Time.h"
#include "engine/scene/Component.h"

#include <algorithm>

namespace fr
{

std::uint64_t RoutineScheduler::Start(Component& owner, std::string name, Routine routine)
{
    // Ids begin at 1, so 0 tells the caller that nothing was started.
    if (!routine.IsValid())
    {
        return 0;
    }
    auto entry = std::make_unique<Entry>();
    entry->owner = &owner;
    entry->name = std::move(name);
    entry->routine = std::move(routine);
    entry->id = m_nextId++;
    // The routine may start others and make m_entries reallocate; the Entry itself stays where it
    // is on the heap.
    Entry* started = entry.get();
    m_entries.push_back(std::move(entry));
    // Runs at once until the routine first waits.
    ++m_passDepth;
    started->routine.Resume(owner.GetTime());
    --m_passDepth;
    // A routine that has already ended is only marked here. A later Reap removes it, and its id is
    // returned all the same.
    started->isStopped = started->isStopped || started->routine.IsDone();
    return started->id;
}

void RoutineScheduler::Stop(const Component& owner, std::string_view name)
{
    for (auto& entry : m_entries)
    {
        if (entry->owner == &owner && entry->name == name)
        {
            entry->isStopped = true;
        }
    }
    Reap();
}

void RoutineScheduler::Stop(const Component& owner, std::uint64_t id)
{
    for (auto& entry : m_entries)
    {
        if (entry->owner == &owner && entry->id == id)
        {
            entry->isStopped = true;
        }
    }
    Reap();
}

void RoutineScheduler::StopAll(const Component& owner)
{
    for (auto& entry : m_entries)
    {
        if (entry->owner == &owner)
        {
            entry->isStopped = true;
        }
    }
    Reap();
}

int RoutineScheduler::Count(const Component& owner, std::string_view name) const
{
    return static_cast<int>(std::count_if(m_entries.begin(), m_entries.end(),
                                          [&](const auto& entry) {
                                              return !entry->isStopped && entry->owner == &owner &&
                                                     entry->name == name;
                                          }));
}

int RoutineScheduler::RunningCount() const
{
    return static_cast<int>(std::count_if(m_entries.begin(), m_entries.end(),
                                          [](const auto& entry) { return !entry->isStopped; }));
}

template <class Ready>
void RoutineScheduler::ResumeWhere(const Time& time, Ready&& isReady)
{
    // The raised depth keeps Reap from erasing during the pass, so the indices below count stay
    // valid.
    ++m_passDepth;
    // Index loop: a resumed routine may start others, which are appended and wait their turn.
    const std::size_t count = m_entries.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        Entry* entry = m_entries[i].get();
        if (entry->isStopped || !isReady(entry->routine.Wait()))
        {
            continue;
        }
        entry->routine.Resume(time);
        // An earlier mark must survive: the routine may have been stopped while it ran without
        // being done.
        entry->isStopped = entry->isStopped || entry->routine.IsDone();
    }
    --m_passDepth;
    Reap();
}

void RoutineScheduler::Reap()
{
    // A routine may stop itself while it runs; its frame is freed only once it has suspended.
    if (m_passDepth > 0)
    {
        return;
    }
    std::erase_if(m_entries, [](const auto& entry) { return entry->isStopped; });
}

void RoutineScheduler::ResumeAfterFixedStep(const Time& time)
{
    ResumeWhere(
        time, [&time](const RoutineWait& wait)
        { return wait.kind == RoutineWait::EnKind::FixedStep && wait.issuedAt < time.FixedStepCount(); });
}

void RoutineScheduler::ResumeAfterFrame(const Time& time)
{
    ResumeWhere(time,
                [&time](const RoutineWait& wait)
                {
                    switch (wait.kind)
                    {
                    case RoutineWait::EnKind::Frame:
                        // A wait issued in frame 100 fails this test for the rest of frame 100 and
                        // passes in frame 101.
                        return wait.issuedAt < time.FrameCount();
                    case RoutineWait::EnKind::GameSeconds:
                        // Even a wait of zero seconds sits out the frame it began in. The 1e-9
                        // absorbs rounding, so a time of 17.9999999999 meets an until of 18.
                        return wait.issuedAt < time.FrameCount() && time.GameTime() >= wait.until - 1e-9;
                    case RoutineWait::EnKind::RealSeconds:
                        return wait.issuedAt < time.FrameCount() &&
                               time.RealTimeSinceStartup() >= wait.until - 1e-9;
                    // FixedStep waits are left to ResumeAfterFixedStep.
                    default:
                        return false;
                    }
                });
}

} // namespace fr
