#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace fr
{

// Hands work from the ad networks' threads to the game's thread: any thread posts, the game
// drains once a frame and runs the work there, in the order it was posted.
class MainThreadQueue
{
public:
    // The thread that creates the queue is the one that drains it.
    MainThreadQueue() : m_mainThread(std::this_thread::get_id()) {}

    void Post(std::function<void()> work);
    // Work that only runs if owner still lives when the queue is drained.
    void Post(std::weak_ptr<const void> owner, std::function<void()> work);
    // Runs everything posted before the call; work posted meanwhile waits for the next drain.
    // Returns how many items ran.
    int Drain();
    bool IsMainThread() const { return std::this_thread::get_id() == m_mainThread; }

private:
    std::mutex m_mutex;
    std::vector<std::function<void()>> m_work;
    std::thread::id m_mainThread;
};

} // namespace fr
