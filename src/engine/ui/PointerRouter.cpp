/*
 * Turns the pointer state of each Process call into press, click, drag and hover calls on
 * PointerTarget components. A press picks one press target and a list of drag candidates from the
 * graphic under the pointer and its ancestors. Movement may hand the gesture to one of those
 * candidates, which rules out a click, and the release ends both roles and clears the state. Hover
 * is updated last, from the position and whether the pointer counts as present.
 */
#include "engine/ui/PointerRouter.h"

#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"

#include <glm/geometric.hpp>

namespace fr
{
namespace
{

// Walks from the hit graphic towards the root and returns the nearest active press target, so a
// press on a button's label reaches the button. Null when nothing was hit or no ancestor
// qualifies.
PointerTarget* FindPressTarget(Graphic* hit)
{
    for (SceneObject* object = hit != nullptr ? &hit->GetObject() : nullptr; object != nullptr;
         object = object->GetParent())
    {
        for (PointerTarget* target : object->GetComponents<PointerTarget>())
        {
            if (target->IsPressTarget() && target->IsActiveAndEnabled())
            {
                return target;
            }
        }
    }
    return nullptr;
}

// A release counts as being on the target when the hit graphic belongs to the target's object or
// to any descendant of it.
bool IsInChain(Graphic* hit, const PointerTarget* target)
{
    for (SceneObject* object = hit != nullptr ? &hit->GetObject() : nullptr; object != nullptr;
         object = object->GetParent())
    {
        if (object == &target->GetObject())
        {
            return true;
        }
    }
    return false;
}

} // namespace

PointerEvent PointerRouter::MakeEvent(Vec2 position) const
{
    // The last entry is the movement since m_lastPosition, so an event must be made before that
    // position is updated.
    return {position, m_pressPosition, position - m_lastPosition};
}

void PointerRouter::Process(const Input& input, UiSystem& ui)
{
    const Vec2 position = input.GetPointerPosition();
    if (input.IsPointerPressed())
    {
        if (m_isDown)
        {
            // A press without a release before it: close the old one without a click.
            m_isEligibleForClick = false;
            Up(m_lastPosition, ui);
        }
        Down(position, ui);
    }
    if (m_isDown && position != m_lastPosition)
    {
        Move(position);
    }
    // Press, move and release are tested in sequence, so a tap that begins and ends within one
    // call still gets both its down and its up.
    if (m_isDown && input.IsPointerReleased())
    {
        Up(position, ui);
    }
    // Only a mouse moves without being held; a finger lifted from a button must not leave it
    // highlighted.
    const bool isQuiet = !input.IsPointerPressed() && !input.IsPointerReleased() && !input.IsPointerHeld();
    if (isQuiet && m_hasQuietPosition && position != m_quietPosition)
    {
        m_isHovering = true;
    }
    if (isQuiet)
    {
        m_quietPosition = position;
        m_hasQuietPosition = true;
    }
    else
    {
        // Forgetting the position keeps the jump between two touches from passing for mouse
        // movement; two quiet calls in a row are needed for a comparison.
        m_hasQuietPosition = false;
    }
    UpdateHover(position, m_isHovering || m_isDown, ui);
}

void PointerRouter::Down(Vec2 position, UiSystem& ui)
{
    m_isDown = true;
    m_isDragging = false;
    m_isEligibleForClick = true;
    // Both positions are set before the event is made, so a press reports no movement.
    m_pressPosition = position;
    m_lastPosition = position;
    m_drag.Reset();
    m_dragCandidates.clear();

    Graphic* hit = ui.Raycast(position);
    m_press.Reset(FindPressTarget(hit));
    // Candidates are gathered from the hit object outwards, which gives inner targets precedence
    // when a drag starts.
    for (SceneObject* object = hit != nullptr ? &hit->GetObject() : nullptr; object != nullptr;
         object = object->GetParent())
    {
        for (PointerTarget* target : object->GetComponents<PointerTarget>())
        {
            if (target->IsDragTarget() && target->IsActiveAndEnabled())
            {
                m_dragCandidates.emplace_back(target);
            }
        }
    }
    const PointerEvent event = MakeEvent(position);
    if (PointerTarget* press = m_press.Get())
    {
        press->OnPointerDown(event);
    }
    for (const Ref<PointerTarget>& candidate : m_dragCandidates)
    {
        if (PointerTarget* target = candidate.Get())
        {
            target->OnPotentialDrag(event);
        }
    }
}

void PointerRouter::Move(Vec2 position)
{
    const PointerEvent event = MakeEvent(position);
    // The distance is measured from the press, not from the last call, so slow movement adds up:
    // from (100, 100) to (106, 108) it is 10.
    if (!m_isDragging && glm::length(position - m_pressPosition) >= m_dragThreshold)
    {
        const Vec2 movement = position - m_pressPosition;
        PointerTarget* chosen = nullptr;
        // The innermost active candidate is the fallback, but the first one that wants this
        // movement takes it. With no active candidate no drag begins, and the press can still
        // become a click.
        for (const Ref<PointerTarget>& candidate : m_dragCandidates)
        {
            PointerTarget* target = candidate.Get();
            if (target != nullptr && target->IsActiveAndEnabled())
            {
                if (chosen == nullptr)
                {
                    chosen = target;
                }
                if (target->WantsDrag(movement))
                {
                    chosen = target;
                    break;
                }
            }
        }
        if (chosen != nullptr)
        {
            m_isDragging = true;
            m_drag.Reset(chosen);
            chosen->OnBeginDrag(event);
            // The drag is the scroll view's: the pressed button lets go without a click.
            if (PointerTarget* press = m_press.Get(); press != nullptr && press != chosen)
            {
                press->OnPointerUp(event);
                m_press.Reset();
            }
            m_isEligibleForClick = false;
        }
    }
    // The call that begins a drag also delivers its first OnDrag, with the same event. A target
    // that is inactive is skipped without ending the drag.
    if (m_isDragging)
    {
        if (PointerTarget* drag = m_drag.Get(); drag != nullptr && drag->IsActiveAndEnabled())
        {
            drag->OnDrag(event);
        }
    }
    m_lastPosition = position;
}

void PointerRouter::Up(Vec2 position, UiSystem& ui)
{
    const PointerEvent event = MakeEvent(position);
    if (PointerTarget* press = m_press.Get())
    {
        press->OnPointerUp(event);
        // Clicking needs a gesture that never became a drag, a target still active after its
        // OnPointerUp, and a release over it. The raycast is repeated because the pointer may have
        // left the target since the press.
        if (m_isEligibleForClick && press->IsActiveAndEnabled() && IsInChain(ui.Raycast(position), press))
        {
            press->OnPointerClick(event);
        }
    }
    if (m_isDragging)
    {
        // The end is reported even to a target that has become inactive, so that it can finish
        // what OnBeginDrag started.
        if (PointerTarget* drag = m_drag.Get())
        {
            drag->OnEndDrag(event);
        }
    }
    m_press.Reset();
    m_drag.Reset();
    m_dragCandidates.clear();
    m_isDown = false;
    m_isDragging = false;
    m_isEligibleForClick = false;
    m_lastPosition = position;
}

void PointerRouter::UpdateHover(Vec2 position, bool isOver, UiSystem& ui)
{
    // Hover uses the same search as a press, so the target highlighted is the one a press here
    // would reach.
    PointerTarget* hovered = isOver ? FindPressTarget(ui.Raycast(position)) : nullptr;
    if (hovered == m_hover.Get())
    {
        return;
    }
    // The old target is told first and the new one stored before its enter call, so at most one
    // target is hovered at a time.
    if (PointerTarget* old = m_hover.Get())
    {
        old->OnPointerExit();
    }
    m_hover.Reset(hovered);
    if (hovered != nullptr)
    {
        hovered->OnPointerEnter();
    }
}

} // namespace fr
