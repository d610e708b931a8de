/*
 * Invokes the bound handlers when IsUsable allows it; pointer clicks pass the same gate, and a
 * clone's handlers are remapped after the copy.
 */
#include "engine/ui/Button.h"

namespace fr
{

Button::Button(const Button& other)
    : Selectable(other), m_onClick(other.m_onClick), m_isBackButton(other.m_isBackButton)
{
}

bool Button::Click()
{
    if (!IsUsable())
    {
        return false;
    }
    m_onClick.Invoke();
    return true;
}

void Button::OnPointerClick(const PointerEvent&)
{
    Click();
}

void Button::OnCloned(const CloneMap& map)
{
    Selectable::OnCloned(map);
    m_onClick.Remap(map);
}

} // namespace fr
