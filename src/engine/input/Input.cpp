/*
 * Gathers pointer, key and focus events and turns them into state that game code polls for one
 * frame. The Feed methods track the primary touch at once but only queue their events;
 * OnFrameBegin replays the queue in order, calls the listener and then empties the queue. Polled
 * pointer and key state therefore stays the same between two calls of OnFrameBegin. The safe area
 * is separate and is worked out from the display size on each request.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace fr
{

Rect2 Input::GetSafeArea() const
{
    const Rect2 display{0.0f, 0.0f, m_displaySize.x, m_displaySize.y};
    if (!m_hasSafeAreaOverride)
    {
        return display;
    }
    // The display may be smaller than the area asked for, or change size: only its part of the area
    // is safe, and an area wholly off the display leaves the whole display.
    const float left = std::max(m_safeAreaOverride.x, 0.0f);
    const float bottom = std::max(m_safeAreaOverride.y, 0.0f);
    // On a 540 by 960 display, an area at x = -20 that is 300 wide runs from 0 to 280, so its
    // width becomes 280.
    const float right = std::min(m_safeAreaOverride.x + m_safeAreaOverride.width, display.width);
    const float top = std::min(m_safeAreaOverride.y + m_safeAreaOverride.height, display.height);
    if (right <= left || top <= bottom)
    {
        return display;
    }
    return {left, bottom, right - left, top - bottom};
}

void Input::SetSafeAreaOverride(const Rect2& area)
{
    // Kept as given, not clipped, so GetSafeArea can fit it anew after the display size changes.
    m_safeAreaOverride = area;
    m_hasSafeAreaOverride = true;
}

Result<Rect2> Input::ParseSafeArea(std::string_view text)
{
    float values[4] = {};
    std::size_t start = 0;
    for (int i = 0; i < 4; ++i)
    {
        // The last part takes all that remains, so a fifth number is refused: "4,5" is not read to
        // its end below.
        const std::size_t end = i < 3 ? text.find(',', start) : text.size();
        if (end == std::string_view::npos)
        {
            return Fail("--safe-area needs four numbers x,y,width,height, got \"" + std::string(text) + "\"");
        }
        const std::string_view part = text.substr(start, end - start);
        const auto [next, error] = std::from_chars(part.data(), part.data() + part.size(), values[i]);
        // from_chars may stop early and also reads "inf" and "nan", so the whole part must be used
        // up and the value finite. It skips no spaces, so "0, 5,10,10" fails.
        if (error != std::errc() || next != part.data() + part.size() || part.empty() ||
            !std::isfinite(values[i]))
        {
            return Fail("--safe-area: \"" + std::string(part) + "\" is not a number");
        }
        start = end + 1;
    }
    const Rect2 area{values[0], values[1], values[2], values[3]};
    // It may start off the display: only the part on it is used.
    if (area.width <= 0.0f || area.height <= 0.0f)
    {
        return Fail("--safe-area: the area must have a positive size");
    }
    return area;
}

void Input::FeedPointerDown(Vec2 position, int touchId)
{
    // While one touch is down, others are ignored; at -1, a touch with any id of 0 or more can
    // become the primary.
    if (m_primaryTouch >= 0 && m_primaryTouch != touchId)
    {
        return;
    }
    m_primaryTouch = touchId;
    m_events.push_back({Event::EnKind::Down, position});
}

void Input::FeedPointerMove(Vec2 position, int touchId)
{
    // Touch 0 also moves the pointer while nothing is down, which lets a mouse hover.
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
    // A finger that was ignored and still rests on the screen does not take over; it must go down
    // again.
    m_primaryTouch = -1;
    m_events.push_back({Event::EnKind::Up, position});
}

void Input::FeedKey(EnKey key)
{
    m_events.push_back({Event::EnKind::Key, {}, key});
}

void Input::FeedFocusLost()
{
    m_events.push_back({Event::EnKind::FocusLost, {}});
}

void Input::OnFrameBegin(Engine&)
{
    m_isPressed = false;
    m_isFocusLost = false;
    m_isReleased = false;
    std::fill(std::begin(m_keysPressed), std::end(m_keysPressed), false);
    // A press and a release inside one frame both count: a quick tap is never lost. The held
    // state then follows the last event.
    for (const Event& event : m_events)
    {
        if (m_listener && event.kind != Event::EnKind::Key)
        {
            const EnPointerEvent kind = event.kind == Event::EnKind::Down ? EnPointerEvent::Down
                                        : event.kind == Event::EnKind::Up ? EnPointerEvent::Up
                                                                          : EnPointerEvent::Move;
            m_listener(kind, event.position);
        }
        switch (event.kind)
        {
        case Event::EnKind::Down:
            // A down and then an up in one frame leave pressed and released true and held false;
            // an up and then a down leave all three true.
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
        case Event::EnKind::FocusLost:
            m_isFocusLost = true;
            break;
        }
    }
    m_events.clear();
}

} // namespace fr
