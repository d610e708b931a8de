/*
 * Collects work under a mutex and runs it in batches on the draining thread.
 */
#include "game/ads/MainThreadQueue.h"

namespace fr
{

void MainThreadQueue::Post(std::function<void()> work)
{
    std::lock_guard lock(m_mutex);
    m_work.push_back(std::move(work));
}

void MainThreadQueue::Post(std::weak_ptr<const void> owner, std::function<void()> work)
{
    Post(
        [owner = std::move(owner), work = std::move(work)]
        {
            // Checked when the item runs, not when it is posted, so an owner that died in between
            // cancels it.
            if (!owner.expired())
            {
                work();
            }
        });
}

int MainThreadQueue::Drain()
{
    std::vector<std::function<void()>> work;
    {
        // The lock covers only the swap: an item that posts again would otherwise deadlock on the
        // mutex.
        std::lock_guard lock(m_mutex);
        work.swap(m_work);
    }
    for (auto& item : work)
    {
        item();
    }
    return static_cast<int>(work.size());
}

} // namespace fr
