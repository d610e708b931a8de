#pragma once

#include "engine/scene/Component.h"

namespace fr
{

class UiImage;

// The title's ghost switch: whether a see-through copy of the stage's best run drives beside the
// car. The setting is kept with the best runs; the button is tinted like the other switches.
class GhostSwitchCtrl : public Component
{
public:
    struct Settings
    {
        Ref<UiImage> m_GhostButtonImage;
    };

    GhostSwitchCtrl() = default;
    explicit GhostSwitchCtrl(Settings settings) : m_Settings(settings) {}
    GhostSwitchCtrl(const GhostSwitchCtrl& other) : Component(other), m_Settings(other.m_Settings) {}

    Settings& GetSettings() { return m_Settings; }
    void OnClick_GhostButton();
    void OnStart() override;

private:
    void UpdateTint();

    Settings m_Settings;
};

} // namespace fr
