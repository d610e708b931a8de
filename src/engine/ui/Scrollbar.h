#pragma once

#include "engine/scene/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace fr
{

class RectNode;

// A bar with a handle that shows a value 0..1: the handle covers the fraction size of its parent
// (the sliding area) and sits at the value. Dragging the handle or pressing the track sets it.
class Scrollbar : public Selectable
{
public:
    enum class EnDirection
    {
        LeftToRight,
        RightToLeft,
        BottomToTop,
        TopToBottom,
    };

    Scrollbar() = default;
    Scrollbar(const Scrollbar& other);

    float GetValue() const { return m_value; }
    // Raises the value-changed event when the value moves.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float GetSize() const { return m_size; }
    void SetSize(float size);
    EnDirection GetDirection() const { return m_direction; }
    void SetDirection(EnDirection direction);
    RectNode* GetHandle() const { return m_handle.Get(); }
    void SetHandle(RectNode* handle);
    UiEvent<float>& GetOnValueChanged() { return m_onValueChanged; }

    bool IsDragTarget() const override { return true; }
    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEnable() override;
    void OnCloned(const CloneMap& map) override;

private:
    int GetAxis() const;
    bool IsReversed() const;
    void UpdateHandle();
    void SetValueFromPointer(Vec2 screen);

    float m_value = 0.0f;
    float m_size = 0.2f;
    EnDirection m_direction = EnDirection::LeftToRight;
    Ref<RectNode> m_handle;
    UiEvent<float> m_onValueChanged;
    // Where in the handle the pointer took it, in the sliding area's units.
    Vec2 m_grabOffset{0.0f};
};

} // namespace fr
