#pragma once

#include <coroutine>
#include <cstdint>
#include <utility>

namespace fr
{

class Time;

// What a suspended routine waits for.
struct RoutineWait
{
    enum class EnKind
    {
        None,
        Frame,
        GameSeconds,
        RealSeconds,
        FixedStep,
    };
    EnKind kind = EnKind::None;
    double until = 0.0;
    std::int64_t issuedAt = 0; // frame or fixed-step count when the wait began
};

// A routine that runs across frames, written as a C++20 coroutine:
//
//     Routine Fill()
//     {
//         co_await WaitSeconds{16.0f};
//         co_await Blink(); // a nested routine runs to its end first
//     }
//
// Components start routines by name (Component::StartRoutine); the engine resumes them.
class Routine
{
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type
    {
        promise_type* root = this;
        Handle parent;
        Handle leaf; // innermost running routine; only meaningful on the root
        RoutineWait wait;
        // The clock of the engine running the routine, set on the root as it resumes; its waits
        // start from this clock.
        const Time* clock = nullptr;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        auto final_suspend() noexcept
        {
            struct FinalAwaiter
            {
                bool await_ready() noexcept { return false; }
                std::coroutine_handle<> await_suspend(Handle self) noexcept
                {
                    promise_type& promise = self.promise();
                    if (promise.parent)
                    {
                        promise.root->leaf = promise.parent;
                        return promise.parent;
                    }
                    return std::noop_coroutine();
                }
                void await_resume() noexcept {}
            };
            return FinalAwaiter{};
        }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    explicit Routine(Handle handle) : m_handle(handle) {}
    Routine(Routine&& other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    Routine& operator=(Routine&& other) noexcept
    {
        if (this != &other)
        {
            Reset();
            m_handle = std::exchange(other.m_handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool IsValid() const { return static_cast<bool>(m_handle); }
    bool IsDone() const { return !m_handle || m_handle.done(); }
    const RoutineWait& Wait() const { return m_handle.promise().wait; }
    // Runs the innermost routine until it next waits or ends; its waits read clock.
    void Resume(const Time& clock);

    // Awaiting a routine runs it as a child; the parent goes on when the child ends.
    bool await_ready() const noexcept { return IsDone(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept
    {
        promise_type& child = m_handle.promise();
        child.parent = parent;
        child.root = parent.promise().root;
        child.root->leaf = m_handle;
        return m_handle;
    }
    void await_resume() const noexcept {}

private:
    void Reset()
    {
        if (m_handle)
        {
            m_handle.destroy();
            m_handle = {};
        }
    }

    Handle m_handle;
};

// Wait awaitables. The engine fills in the clock values when it sees the wait.
struct WaitFrame
{
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const noexcept;
    void await_resume() const noexcept {}
};

// Game seconds, scaled by the time scale.
struct WaitSeconds
{
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const noexcept;
    void await_resume() const noexcept {}
};

// Real seconds since start-up, untouched by the time scale.
struct WaitRealSeconds
{
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const noexcept;
    void await_resume() const noexcept {}
};

// Resumes after the next physics step.
struct WaitFixedStep
{
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const noexcept;
    void await_resume() const noexcept {}
};

} // namespace fr
