#pragma once

#include <memory>

namespace fr
{

// Shared by a scene object or component and every Ref to it; expires when it is destroyed.
struct LifeToken
{
};

// A reference to a scene object or component that reads as null once the target is destroyed,
// so a component may keep one to something another part of the game can delete.
template <class T>
class Ref
{
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) { Reset(target); }
    Ref(T& target) { Reset(&target); }
    template <class U>
    Ref(const Ref<U>& other)
    {
        Reset(other.Get());
    }

    T* Get() const { return m_life.expired() ? nullptr : m_target; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }

    void Reset(T* target = nullptr)
    {
        m_target = target;
        m_life = target != nullptr ? target->GetLifeToken() : std::weak_ptr<LifeToken>();
    }

private:
    T* m_target = nullptr;
    std::weak_ptr<LifeToken> m_life;
};

} // namespace fr
