#include "engine/input/Input.h"

#include <algorithm>

namespace fr
{

Rect2 Input::GetSafeArea() const
{
    if (m_hasSafeAreaOverride)
    {
        return m_safeAreaOverride;
    }
    return {0.0f, 0.0f, m_displaySize.x, m_displaySize.y};
}

void Input::SetSafeAreaOverride(const Rect2& area)
{
    m_safeAreaOverride = area;
    m_hasSafeAreaOverride = true;
}

void Input::FeedPointerDown(Vec2 position, int touchId)
{
    if (m_primaryTouch >= 0 && m_primaryTouch != touchId)
    {
        return;
    }
    m_primaryTouch = touchId;
    m_events.push_back({Event::EnKind::Down, position});
}

void Input::FeedPointerMove(Vec2 position, int touchId)
{
    if (m_primaryTouch == touchId || (m_primaryTouch < 0 && touchId == 0))
    {
        m_events.push_back({Event::EnKind::Move, position});
    }
}

void Input::FeedPointerUp(Vec2 position, int touchId)
{
    if (m_primaryTouch != touchId)
    {
        return;
    }
    m_primaryTouch = -1;
    m_events.push_back({Event::EnKind::Up, position});
}

void Input::FeedKey(EnKey key)
{
    m_events.push_back({Event::EnKind::Key, {}, key});
}

void Input::OnFrameBegin(Engine&)
{
    m_isPressed = false;
    m_isReleased = false;
    std::fill(std::begin(m_keysPressed), std::end(m_keysPressed), false);
    // A press and a release inside one frame both count: a quick tap is never lost. The held
    // state then follows the last event.
    for (const Event& event : m_events)
    {
        switch (event.kind)
        {
        case Event::EnKind::Down:
            m_isPressed = true;
            m_isHeld = true;
            m_position = event.position;
            break;
        case Event::EnKind::Move:
            m_position = event.position;
            break;
        case Event::EnKind::Up:
            m_isReleased = true;
            m_isHeld = false;
            m_position = event.position;
            break;
        case Event::EnKind::Key:
            m_keysPressed[static_cast<int>(event.key)] = true;
            break;
        }
    }
    m_events.clear();
}

} // namespace fr
