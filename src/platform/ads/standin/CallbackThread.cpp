/*
 * Runs posted callbacks one at a time, in posting order, on a single thread of its own. One mutex
 * guards the queue and both flags; m_wake tells the thread of work or of stopping, and m_idle
 * tells waiters that the queue has drained.
 */
#include "platform/ads/standin/CallbackThread.h"

// A browser has no threads for the stand-ins: platform/web/BrowserCallbackThread.cpp.
#ifndef __EMSCRIPTEN__

namespace fr
{

CallbackThread::CallbackThread() : m_thread([this] { Run(); })
{
}

CallbackThread::~CallbackThread()
{
    {
        std::lock_guard lock(m_mutex);
        m_isStopping = true;
    }
    m_wake.notify_one();
    m_thread.join();
}

void CallbackThread::Post(std::function<void()> callback)
{
    {
        std::lock_guard lock(m_mutex);
        m_callbacks.push_back(std::move(callback));
    }
    m_wake.notify_one();
}

void CallbackThread::WaitIdle()
{
    // Must not be called from a callback: m_isRunning stays true until that callback returns, so
    // the wait would never end.
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [this] { return m_callbacks.empty() && !m_isRunning; });
}

void CallbackThread::Run()
{
    std::unique_lock lock(m_mutex);
    for (;;)
    {
        m_wake.wait(lock, [this] { return m_isStopping || !m_callbacks.empty(); });
        if (m_callbacks.empty())
        {
            return; // stopping, and nothing left to deliver
        }
        std::function<void()> callback = std::move(m_callbacks.front());
        m_callbacks.pop_front();
        m_isRunning = true;
        // Unlocked while the callback runs, so that it may itself call Post.
        lock.unlock();
        callback();
        lock.lock();
        m_isRunning = false;
        if (m_callbacks.empty())
        {
            m_idle.notify_all();
        }
    }
}

} // namespace fr

#endif
