#pragma once

#include <cstddef>
#include <limits>
#include <vector>

namespace fr
{

// The enabled components of one type, for the renderer and the camera brain to walk without
// searching the scene graph. A component keeps its own slot; removal swaps the last one in.
template <class T>
class EnabledList
{
public:
    static constexpr std::size_t NoSlot = std::numeric_limits<std::size_t>::max();

    static const std::vector<T*>& Items() { return Storage(); }

    static void Add(T& item, std::size_t& slot)
    {
        if (slot != NoSlot)
        {
            return;
        }
        slot = Storage().size();
        Storage().push_back(&item);
    }

    static void Remove(std::size_t& slot)
    {
        std::vector<T*>& items = Storage();
        if (slot == NoSlot || slot >= items.size())
        {
            slot = NoSlot;
            return;
        }
        T* last = items.back();
        items[slot] = last;
        last->EnabledSlot() = slot;
        items.pop_back();
        slot = NoSlot;
    }

private:
    static std::vector<T*>& Storage()
    {
        static std::vector<T*> items;
        return items;
    }
};

} // namespace fr
