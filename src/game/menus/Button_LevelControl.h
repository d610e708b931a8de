#pragma once

#include "engine/scene/Component.h"

namespace fr
{

class Text;

// One level-group button of the stage select: the group's title and how many of its stages are
// cleared.
class Button_LevelControl : public Component
{
public:
    // Set by the screen.
    struct Settings
    {
        Ref<Text> LevelTextObject;
        Ref<Text> LevelNoObject;
    };

    Button_LevelControl() = default;
    explicit Button_LevelControl(Settings settings) : m_Settings(std::move(settings)) {}
    Button_LevelControl(const Button_LevelControl& other) : Component(other), m_Settings(other.m_Settings) {}

    // The group's title, and the cleared count; null when the screen has none.
    Text* GetLevelText() const { return m_Settings.LevelTextObject.Get(); }
    Text* GetLevelNo() const { return m_Settings.LevelNoObject.Get(); }

    void OnCloned(const CloneMap& map) override;

private:
    Settings m_Settings;
};

} // namespace fr
