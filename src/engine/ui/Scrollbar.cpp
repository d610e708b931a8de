/*
 * Turns a value and a size, both kept within 0..1, into anchors for the handle, and turns pointer
 * positions in the handle's parent back into a value. The setters store their field and then have
 * UpdateHandle place the handle. A press decides where in the handle the pointer holds it, and the
 * drags that follow read that grip, so OnPointerDown has to come before OnDrag. Pointer input
 * changes the value through SetValue, which raises the event.
 */
#include "engine/ui/Scrollbar.h"

#include "engine/ui/RectNode.h"
#include "engine/ui/UiGeometry.h"

#include <algorithm>

namespace fr
{

Scrollbar::Scrollbar(const Scrollbar& other)
    : Selectable(other), m_value(other.m_value), m_size(other.m_size), m_direction(other.m_direction),
      m_handle(other.m_handle), m_onValueChanged(other.m_onValueChanged)
{
}

int Scrollbar::GetAxis() const
{
    return m_direction == EnDirection::LeftToRight || m_direction == EnDirection::RightToLeft ? 0 : 1;
}

bool Scrollbar::IsReversed() const
{
    return m_direction == EnDirection::RightToLeft || m_direction == EnDirection::TopToBottom;
}

void Scrollbar::SetValue(float value)
{
    const float clamped = Clamp01(value);
    // Compared after clamping: at 1, a request for 1.5 changes nothing and raises no event.
    if (clamped == m_value)
    {
        return;
    }
    m_value = clamped;
    UpdateHandle();
    m_onValueChanged.Invoke(m_value);
}

void Scrollbar::SetValueWithoutNotify(float value)
{
    m_value = Clamp01(value);
    UpdateHandle();
}

void Scrollbar::SetSize(float size)
{
    m_size = Clamp01(size);
    UpdateHandle();
}

void Scrollbar::SetDirection(EnDirection direction)
{
    m_direction = direction;
    UpdateHandle();
}

void Scrollbar::SetHandle(RectNode* handle)
{
    m_handle.Reset(handle);
    UpdateHandle();
}

void Scrollbar::UpdateHandle()
{
    RectNode* handle = m_handle.Get();
    if (handle == nullptr)
    {
        return;
    }
    const int axis = GetAxis();
    Vec2 anchorMin{0.0f};
    Vec2 anchorMax{1.0f};
    const float position = IsReversed() ? 1.0f - m_value : m_value;
    // The handle has 1 - size of the area to travel in. With value 0.5 and size 0.2 it starts at
    // 0.4 and ends at 0.6.
    anchorMin[axis] = position * (1.0f - m_size);
    anchorMax[axis] = anchorMin[axis] + m_size;
    if (handle->GetAnchorMin() != anchorMin || handle->GetAnchorMax() != anchorMax)
    {
        handle->SetAnchors(anchorMin, anchorMax);
    }
}

void Scrollbar::SetValueFromPointer(Vec2 screen)
{
    RectNode* handle = m_handle.Get();
    RectNode* area = handle != nullptr ? handle->GetParentRect() : nullptr;
    if (area == nullptr)
    {
        return;
    }
    const auto local = UiGeometry::ScreenToLocal(*area, screen);
    if (!local)
    {
        return;
    }
    const int axis = GetAxis();
    const Rect2 rect = area->GetRect();
    const float start = axis == 0 ? rect.x : rect.y;
    const float length = axis == 0 ? rect.width : rect.height;
    const float remaining = length * (1.0f - m_size);
    // A handle as long as the area has no room to move, and the division below needs a positive
    // length.
    if (remaining <= 0.0f)
    {
        return;
    }
    // The handle's start follows the pointer, minus where the pointer holds it.
    const float handleStart = (*local)[axis] - m_grabOffset[axis] - start - length * m_size * 0.5f;
    // In an area 200 long with size 0.2, a handle centred at 100 starts at 80, and 80 / 160 gives
    // 0.5.
    const float value = handleStart / remaining;
    SetValue(IsReversed() ? 1.0f - value : value);
}

void Scrollbar::OnPointerDown(const PointerEvent& event)
{
    Selectable::OnPointerDown(event);
    if (!IsInteractable())
    {
        return;
    }
    // Cleared first, so a press on the track does not reuse the grip of an earlier drag.
    m_grabOffset = Vec2(0.0f);
    RectNode* handle = m_handle.Get();
    if (handle == nullptr)
    {
        return;
    }
    RectNode* area = handle->GetParentRect();
    const auto inHandle = UiGeometry::ScreenToLocal(*handle, event.position);
    if (area != nullptr && inHandle && handle->GetRect().Contains(*inHandle))
    {
        // Held by the handle: keep the grip, the value moves only with the drag.
        const Rect2 rect = handle->GetRect();
        m_grabOffset = *inHandle - rect.Center();
        return;
    }
    // Pressed on the track: the handle's middle jumps under the pointer.
    SetValueFromPointer(event.position);
}

void Scrollbar::OnDrag(const PointerEvent& event)
{
    if (IsInteractable())
    {
        SetValueFromPointer(event.position);
    }
}

void Scrollbar::OnEnable()
{
    Selectable::OnEnable();
    UpdateHandle();
}

void Scrollbar::OnCloned(const CloneMap& map)
{
    Selectable::OnCloned(map);
    m_handle = map.Remap(m_handle);
    m_onValueChanged.Remap(map);
}

} // namespace fr
