#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace fr
{

struct PointerEvent
{
    // Screen pixels, origin bottom-left.
    Vec2 position{0.0f};
    Vec2 pressPosition{0.0f};
    // Movement since the previous event of the same press.
    Vec2 delta{0.0f};
};

// A component that takes pointer events. The toolkit finds the topmost graphic under the pointer
// and walks up from its object: the first press target gets press, release and click, the first
// drag target that wants the direction of the movement gets the drag.
class PointerTarget : public Component
{
public:
    virtual bool IsPressTarget() const { return false; }
    virtual bool IsDragTarget() const { return false; }
    // Whether a drag that starts with this movement is for this target (nested scroll views).
    virtual bool WantsDrag(Vec2 /*delta*/) const { return true; }

    virtual void OnPointerEnter() {}
    virtual void OnPointerExit() {}
    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    virtual void OnPointerClick(const PointerEvent&) {}
    // The pointer went down over it; a drag may follow.
    virtual void OnPotentialDrag(const PointerEvent&) {}
    virtual void OnBeginDrag(const PointerEvent&) {}
    virtual void OnDrag(const PointerEvent&) {}
    virtual void OnEndDrag(const PointerEvent&) {}
};

} // namespace fr
