// The stand-in ads' callbacks in a browser, which gives the page a single thread: they are
// delivered from the browser's event loop between frames, never inside the call that posted
// them, as a separate SDK thread would.
#ifdef __EMSCRIPTEN__

#include "platform/ads/standin/CallbackThread.h"

#include <emscripten.h>
#include <unordered_set>

namespace fr
{
namespace
{

// Deliveries scheduled for an instance that is gone by then are dropped.
std::unordered_set<CallbackThread*>& LiveInstances()
{
    static std::unordered_set<CallbackThread*> instances;
    return instances;
}

} // namespace

CallbackThread::CallbackThread()
{
    LiveInstances().insert(this);
}

CallbackThread::~CallbackThread()
{
    m_isStopping = true;
    WaitIdle();
    LiveInstances().erase(this);
}

void CallbackThread::Post(std::function<void()> callback)
{
    m_callbacks.push_back(std::move(callback));
    emscripten_async_call(
        [](void* instance)
        {
            if (LiveInstances().contains(static_cast<CallbackThread*>(instance)))
            {
                static_cast<CallbackThread*>(instance)->Run();
            }
        },
        this, 0);
}

void CallbackThread::WaitIdle()
{
    Run();
}

// Delivers everything posted so far; a callback that posts more gets it delivered too.
void CallbackThread::Run()
{
    if (m_isRunning)
    {
        return;
    }
    m_isRunning = true;
    while (!m_callbacks.empty())
    {
        std::function<void()> callback = std::move(m_callbacks.front());
        m_callbacks.pop_front();
        callback();
    }
    m_isRunning = false;
}

} // namespace fr

#endif
