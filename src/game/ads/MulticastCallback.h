#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace fr
{

// A list of subscribers called in the order they subscribed.
template <class... Args>
class MulticastCallback
{
public:
    using Handler = std::function<void(Args...)>;

    // Returns an id for Remove.
    int Add(Handler handler)
    {
        m_handlers.push_back({m_nextId, std::move(handler)});
        return m_nextId++;
    }
    void Remove(int id)
    {
        std::erase_if(m_handlers, [id](const auto& entry) { return entry.first == id; });
    }
    bool HasSubscribers() const { return !m_handlers.empty(); }
    void Invoke(Args... args) const
    {
        // A copy: a subscriber may subscribe or leave while it is called.
        const auto handlers = m_handlers;
        for (const auto& entry : handlers)
        {
            entry.second(args...);
        }
    }

private:
    std::vector<std::pair<int, Handler>> m_handlers;
    int m_nextId = 1;
};

} // namespace fr
