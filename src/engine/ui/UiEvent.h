#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

#include <functional>
#include <utility>
#include <vector>

namespace fr
{

// A list of handlers a widget raises (a click, a changed value). Handlers bound to a component's
// method follow copies: when a template is copied, a handler on a component inside the copied
// tree is moved to that component's copy, and a destroyed target is skipped.
template <class... Args>
class UiEvent
{
public:
    void Add(std::function<void(Args...)> handler)
    {
        m_entries.push_back({Ref<Component>(), [handler = std::move(handler)](Component*, Args... args)
                             {
                                 handler(args...);
                             }});
    }

    // target.method(event arguments..., bound...), e.g. a row's OnClick(int) bound with 3.
    template <class T, class Method, class... Bound>
    void Add(T& target, Method method, Bound... bound)
    {
        m_entries.push_back({Ref<Component>(&target),
                             [method, bound...](Component* component, Args... args)
                             { std::invoke(method, static_cast<T&>(*component), args..., bound...); },
                             true});
    }

    void Clear() { m_entries.clear(); }
    bool HasHandlers() const { return !m_entries.empty(); }
    int GetHandlerCount() const { return static_cast<int>(m_entries.size()); }

    void Invoke(Args... args) const
    {
        // A handler may add or clear handlers: run the ones present when the event was raised.
        const std::vector<Entry> entries = m_entries;
        for (const Entry& entry : entries)
        {
            if (entry.isBound)
            {
                if (Component* target = entry.target.Get())
                {
                    entry.call(target, args...);
                }
            }
            else
            {
                entry.call(nullptr, args...);
            }
        }
    }

    void Remap(const CloneMap& map)
    {
        for (Entry& entry : m_entries)
        {
            if (entry.isBound)
            {
                entry.target = map.Remap(entry.target);
            }
        }
    }

private:
    struct Entry
    {
        Ref<Component> target;
        std::function<void(Component*, Args...)> call;
        bool isBound = false;
    };
    std::vector<Entry> m_entries;
};

} // namespace fr
