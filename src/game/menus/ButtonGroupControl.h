#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/UiEvent.h"

#include <vector>

namespace fr
{

class Button_wakuControl;
class RectNode;

// One row of the stage select: its numbered stage buttons, left to right. Setting the row's
// first stage number lays the buttons out for the player's progress; a tap on one of them is
// raised as the tapped stage's number.
class ButtonGroupControl : public Component
{
public:
    // Handlers receive the tapped stage's number.
    using OnClickEvent = UiEvent<int>;

    // Set by the screen.
    struct Settings
    {
        std::vector<Ref<Button_wakuControl>> m_Button_wakuControlList;
    };

    ButtonGroupControl() = default;
    explicit ButtonGroupControl(Settings settings) : m_Settings(std::move(settings)) {}
    // A copy starts with no subscribers and no stage numbers.
    ButtonGroupControl(const ButtonGroupControl& other) : Component(other), m_Settings(other.m_Settings) {}

    const Settings& GetSettings() const { return m_Settings; }
    int GetBaseNum() const { return m_BaseNum; }
    // Numbers the buttons from stage baseNum on and shows, for each, whether it can be played
    // and the mark of its perfect clear.
    void SetBaseNum(int baseNum);
    // The row's own rectangle.
    RectNode& PropRect();
    // Shows or hides the row's buttons; the row itself keeps its place in the page.
    void SetHideFlag(bool Flag);
    // Bound on the row's buttons with their place in the row, 0 for the leftmost.
    void OnClick(int num);
    OnClickEvent& GetOnClickEvent() { return m_onClickEvent; }

    void OnCreate() override;
    void OnCloned(const CloneMap& map) override;

private:
    Settings m_Settings;
    Ref<RectNode> m_RectCache;
    OnClickEvent m_onClickEvent;
    int m_BaseNum = 0;
};

} // namespace fr
