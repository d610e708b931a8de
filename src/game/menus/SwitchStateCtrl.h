#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace fr
{

// The word (and icon) on a title switch that says whether it is on: one object shows while the
// switch is on, the other while it is off. The sound switch counts as on while music or effects
// are, as its tint does; the ghost switch follows the setting kept with the best runs.
class SwitchStateCtrl : public Component
{
public:
    enum class EnSwitch
    {
        Sound,
        Vibration,
        Ghost,
    };

    // Set by the scene.
    struct Settings
    {
        EnSwitch m_Switch = EnSwitch::Sound;
        Ref<SceneObject> m_OnObject;
        Ref<SceneObject> m_OffObject;
    };

    SwitchStateCtrl() = default;
    explicit SwitchStateCtrl(Settings settings) : m_Settings(std::move(settings)) {}

    Settings& GetSettings() { return m_Settings; }
    bool IsOn() const;

    void OnUpdate() override;

private:
    Settings m_Settings;
};

} // namespace fr
