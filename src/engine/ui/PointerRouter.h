#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Ref.h"
#include "engine/ui/PointerTarget.h"

#include <vector>

namespace fr
{

class Input;
class UiSystem;

// Turns the primary pointer into widget events. Press, release and click go to the press target
// above the topmost graphic under the pointer. Once the pointer has moved by the drag threshold,
// the innermost drag target that wants that direction takes the drag; the press then ends without
// a click. A release over the pressed target without a drag is a click. Once the pointer has
// moved without being held (a mouse), the press target under it is highlighted.
class PointerRouter
{
public:
    // Pixels the pointer must move before a press becomes a drag.
    float GetDragThreshold() const { return m_dragThreshold; }
    void SetDragThreshold(float pixels) { m_dragThreshold = pixels; }

    void Process(const Input& input, UiSystem& ui);

    PointerTarget* GetPressTarget() const { return m_press.Get(); }
    PointerTarget* GetDragTarget() const { return m_drag.Get(); }
    bool IsDragging() const { return m_isDragging; }

private:
    void Down(Vec2 position, UiSystem& ui);
    void Move(Vec2 position);
    void Up(Vec2 position, UiSystem& ui);
    void UpdateHover(Vec2 position, bool isOver, UiSystem& ui);
    PointerEvent MakeEvent(Vec2 position) const;

    float m_dragThreshold = 10.0f;
    Ref<PointerTarget> m_press;
    Ref<PointerTarget> m_drag;
    Ref<PointerTarget> m_hover;
    std::vector<Ref<PointerTarget>> m_dragCandidates;
    bool m_isDown = false;
    bool m_isDragging = false;
    bool m_isEligibleForClick = false;
    Vec2 m_pressPosition{0.0f};
    Vec2 m_lastPosition{0.0f};
    // A pointer that moves while not held (a mouse) highlights what it is over.
    bool m_isHovering = false;
    bool m_hasQuietPosition = false;
    Vec2 m_quietPosition{0.0f};
};

} // namespace fr
