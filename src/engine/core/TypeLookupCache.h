#pragma once

#include <typeinfo>
#include <utility>
#include <vector>

namespace fr
{

// Remembers what a lookup by type found in a list (or that it found nothing), so that asking
// again costs a short scan instead of a dynamic_cast over the whole list. The owner of the list
// clears it whenever the list changes.
class TypeLookupCache
{
public:
    template <class T, class Find>
    T* Get(Find&& find) const
    {
        const std::type_info* type = &typeid(T);
        for (const auto& [key, found] : m_entries)
        {
            if (key == type)
            {
                return static_cast<T*>(found);
            }
        }
        T* found = find();
        m_entries.emplace_back(type, found);
        return found;
    }
    void Clear() { m_entries.clear(); }

private:
    // Each entry holds the T* found for its type, as void*.
    mutable std::vector<std::pair<const std::type_info*, void*>> m_entries;
};

} // namespace fr
