#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace fr
{

// The stand-ins' own SDK thread: listener callbacks run here, never on the game's thread, as
// they do with the real networks.
class CallbackThread
{
public:
    CallbackThread();
    CallbackThread(const CallbackThread&) = delete;
    CallbackThread& operator=(const CallbackThread&) = delete;
    // Runs what was already handed over, then stops.
    ~CallbackThread();

    void Post(std::function<void()> callback);
    // Returns once everything posted before the call has run.
    void WaitIdle();

private:
    void Run();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<std::function<void()>> m_callbacks;
    bool m_isRunning = false; // a callback is running outside the lock
    bool m_isStopping = false;
    std::thread m_thread;
};

} // namespace fr
