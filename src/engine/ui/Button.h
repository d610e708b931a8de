#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace fr
{

// A pressable widget with click handlers that scenes bind:
//   button.GetOnClick().Add(menu, &TitleMenu::OnClick_StartButton);
// A tap clicks it; a drag that leaves for a scroll view, or a release elsewhere, does not.
class Button : public Selectable
{
public:
    Button() = default;
    Button(const Button& other);

    UiEvent<>& GetOnClick() { return m_onClick; }
    // Clicks as a tap would: only when it is interactable, active and enabled.
    bool Click();
    // The Back key (Escape) clicks the back button of the topmost canvas that has one.
    bool IsBackButton() const { return m_isBackButton; }
    void SetIsBackButton(bool isBack) { m_isBackButton = isBack; }

    void OnPointerClick(const PointerEvent& event) override;
    void OnCloned(const CloneMap& map) override;

private:
    UiEvent<> m_onClick;
    bool m_isBackButton = false;
};

} // namespace fr
