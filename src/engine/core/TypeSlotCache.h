#pragma once

#include <atomic>
#include <cstddef>
#include <vector>

namespace fr
{

// Remembers what a lookup by type found (or that it found nothing) in a slot of its own for each
// type, so that asking again costs an index rather than a scan: for the few lookups asked many
// times a frame (the engine's modules). Each type gets its slot number once, the first time any
// cache asks for it. The owner clears the cache whenever what it looks in changes.
class TypeSlotCache
{
public:
    template <class T, class Find>
    T* Get(Find&& find) const
    {
        const std::size_t slot = SlotOf<T>();
        if (slot < m_slots.size() && m_slots[slot].isKnown)
        {
            return static_cast<T*>(m_slots[slot].found);
        }
        T* found = find();
        if (slot >= m_slots.size())
        {
            m_slots.resize(slot + 1);
        }
        m_slots[slot] = {found, true};
        return found;
    }
    void Clear() { m_slots.clear(); }

private:
    struct Slot
    {
        void* found = nullptr;
        bool isKnown = false;
    };

    static std::size_t NextSlot()
    {
        static std::atomic<std::size_t> next{0};
        return next++;
    }
    template <class T>
    static std::size_t SlotOf()
    {
        static const std::size_t slot = NextSlot();
        return slot;
    }

    mutable std::vector<Slot> m_slots;
};

} // namespace fr
