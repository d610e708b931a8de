#pragma once

#include "engine/scene/Routine.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace fr
{

class Component;
class Time;

// Runs the routines that components start, resuming each when what it waits for has come.
class RoutineScheduler
{
public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    std::uint64_t Start(Component& owner, std::string name, Routine routine);
    void Stop(const Component& owner, std::string_view name);
    void Stop(const Component& owner, std::uint64_t id);
    void StopAll(const Component& owner);
    int Count(const Component& owner, std::string_view name) const;
    int RunningCount() const;

    // After each physics step: routines waiting for it.
    void ResumeAfterFixedStep(const Time& time);
    // After the frame hooks: routines waiting for a frame, game seconds or real seconds.
    void ResumeAfterFrame(const Time& time);

private:
    struct Entry
    {
        Component* owner = nullptr;
        std::string name;
        Routine routine;
        std::uint64_t id = 0;
        bool isStopped = false;
    };

    template <class Ready>
    void ResumeWhere(const Time& time, Ready&& isReady);
    void Reap();

    std::vector<std::unique_ptr<Entry>> m_entries;
    std::uint64_t m_nextId = 1;
    int m_passDepth = 0;
};

} // namespace fr
