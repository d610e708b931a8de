#pragma once

#include "engine/core/EngineModule.h"
#include "engine/core/Result.h"
#include "engine/math/Math.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fr
{

// The primary pointer (the first touch, or the left mouse button), a few keys and the display.
// Positions are pixels with the origin at the bottom-left. Platform code and input scripts
// feed events between frames; at the start of a frame they become this frame's state.
class Input : public EngineModule
{
public:
    enum class EnKey
    {
        Back, // Escape, or a phone's back button
        Fullscreen,
        Stats,
        Max,
    };

    // State for the current frame.
    bool IsPointerHeld() const { return m_isHeld; }
    bool IsPointerPressed() const { return m_isPressed; }
    bool IsPointerReleased() const { return m_isReleased; }
    Vec2 GetPointerPosition() const { return m_position; }
    bool IsKeyPressed(EnKey key) const { return m_keysPressed[static_cast<int>(key)]; }
    // The window lost the focus or was minimised (the app went to the background) this frame.
    bool IsFocusLost() const { return m_isFocusLost; }

    Vec2 GetDisplaySize() const { return m_displaySize; }
    // The part of the display clear of cut-outs; the whole display on desktop.
    Rect2 GetSafeArea() const;
    void SetDisplaySize(Vec2 size) { m_displaySize = size; }
    // The display's density: its pixels to one point of the window (a phone's 3, a desktop's 1).
    float GetPixelsPerPoint() const { return m_pixelsPerPoint; }
    void SetPixelsPerPoint(float pixels) { m_pixelsPerPoint = pixels > 0.0f ? pixels : 1.0f; }
    void SetSafeAreaOverride(const Rect2& area);
    void ClearSafeAreaOverride() { m_hasSafeAreaOverride = false; }
    // Reads "x,y,width,height" in pixels, as given to --safe-area; fails, saying why, when the
    // text is malformed or the area is not positive.
    static Result<Rect2> ParseSafeArea(std::string_view text);

    // Event feed. touchId 0 is the first touch or the mouse; other touches never move the
    // primary pointer.
    void FeedPointerDown(Vec2 position, int touchId = 0);
    void FeedPointerMove(Vec2 position, int touchId = 0);
    void FeedPointerUp(Vec2 position, int touchId = 0);
    void FeedKey(EnKey key);
    void FeedFocusLost();

    enum class EnPointerEvent
    {
        Down,
        Move,
        Up,
    };
    // Told of every primary pointer event as a frame takes it in; none when empty.
    void SetPointerListener(std::function<void(EnPointerEvent, Vec2)> listener)
    {
        m_listener = std::move(listener);
    }

    void OnFrameBegin(Engine& engine) override;

private:
    struct Event
    {
        enum class EnKind
        {
            Down,
            Move,
            Up,
            Key,
            FocusLost,
        };
        EnKind kind;
        Vec2 position;
        EnKey key = EnKey::Back;
    };

    std::vector<Event> m_events;
    std::function<void(EnPointerEvent, Vec2)> m_listener;
    int m_primaryTouch = -1;
    bool m_isHeld = false;
    bool m_isPressed = false;
    bool m_isReleased = false;
    bool m_isFocusLost = false;
    Vec2 m_position{0.0f};
    bool m_keysPressed[static_cast<int>(EnKey::Max)] = {};
    Vec2 m_displaySize{540.0f, 960.0f};
    float m_pixelsPerPoint = 1.0f;
    bool m_hasSafeAreaOverride = false;
    Rect2 m_safeAreaOverride;
};

} // namespace fr
