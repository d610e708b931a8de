/*
 * Keeps hover, press and interactable flags and shows them as a tint on the target graphic. The
 * setters and pointer callbacks change a field and then call ApplyState, which derives the state
 * anew and pushes its colour to the graphic, if there is one. The state itself is not stored, so a
 * change to a flag has to end in ApplyState or the tint falls behind.
 */
#include "engine/ui/Selectable.h"

#include "engine/scene/SceneObject.h"

namespace fr
{

Selectable::Selectable(const Selectable& other)
    : PointerTarget(other), m_isInteractable(other.m_isInteractable), m_colors(other.m_colors),
      m_targetGraphic(other.m_targetGraphic)
{
}

void Selectable::SetIsInteractable(bool isInteractable)
{
    m_isInteractable = isInteractable;
    if (!isInteractable)
    {
        // Dropped so that a press held now does not show again when the widget is made
        // interactable later.
        m_isPressed = false;
    }
    ApplyState();
}

void Selectable::SetColors(const ColorBlock& colors)
{
    m_colors = colors;
    ApplyState();
}

void Selectable::SetTargetGraphic(Graphic* graphic)
{
    m_targetGraphic.Reset(graphic);
    ApplyState();
}

Selectable::EnState Selectable::GetState() const
{
    // The order of the tests is the priority: disabled hides a press, and a pressed widget stays
    // Pressed after the pointer leaves it.
    if (!m_isInteractable)
    {
        return EnState::Disabled;
    }
    if (m_isPressed)
    {
        return EnState::Pressed;
    }
    return m_isHovered ? EnState::Highlighted : EnState::Normal;
}

Color4 Selectable::GetStateColor() const
{
    Color4 color;
    switch (GetState())
    {
    case EnState::Normal:
        color = m_colors.normal;
        break;
    case EnState::Highlighted:
        color = m_colors.highlighted;
        break;
    case EnState::Pressed:
        color = m_colors.pressed;
        break;
    case EnState::Disabled:
        color = m_colors.disabled;
        break;
    }
    const float m = m_colors.multiplier;
    return {color.r * m, color.g * m, color.b * m, color.a * m};
}

bool Selectable::IsUsable() const
{
    return m_isInteractable && IsActiveAndEnabled();
}

void Selectable::ApplyState()
{
    if (Graphic* graphic = m_targetGraphic.Get())
    {
        graphic->SetStateTint(GetStateColor());
    }
}

void Selectable::OnPointerEnter()
{
    m_isHovered = true;
    ApplyState();
}

void Selectable::OnPointerExit()
{
    m_isHovered = false;
    ApplyState();
}

void Selectable::OnPointerDown(const PointerEvent&)
{
    if (m_isInteractable)
    {
        m_isPressed = true;
        ApplyState();
    }
}

void Selectable::OnPointerUp(const PointerEvent&)
{
    m_isPressed = false;
    ApplyState();
}

void Selectable::OnCreate()
{
    // A graphic set before creation is kept.
    if (!m_targetGraphic)
    {
        m_targetGraphic.Reset(GetComponent<Graphic>());
    }
}

void Selectable::OnEnable()
{
    ApplyState();
}

void Selectable::OnDisable()
{
    // The pointer flags do not survive disabling, so the widget comes back unhovered and
    // unpressed.
    m_isHovered = false;
    m_isPressed = false;
    ApplyState();
}

void Selectable::OnCloned(const CloneMap& map)
{
    m_targetGraphic = map.Remap(m_targetGraphic);
}

} // namespace fr
