#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

#include <optional>

namespace fr
{

class PlayerCtrl;
class Scrollbar;

// The steering handle bar of the in-play display, on an object that stays active above the bar.
// Each frame it shows the bar while a finger steers the car, a tenth of the screen's height above
// where the finger went down and moved sideways with the drag's anchor, with the steering on its
// scroll bar; all of it read from the car's SteeringState.
class HandleBarCtrl : public Component
{
public:
    struct Settings
    {
        Ref<PlayerCtrl> m_PlayerCtrl;
        // On a screen-space overlay, where node positions are pixels, with a scroll bar in it.
        Ref<SceneObject> m_HandleBar;
    };

    // How far above the finger the bar shows, as a share of the screen's height.
    static constexpr float c_LiftScreenRate = 0.1f;

    HandleBarCtrl() = default;
    explicit HandleBarCtrl(const Settings& settings) : m_Settings(settings) {}
    HandleBarCtrl(const HandleBarCtrl& other) : Component(other), m_Settings(other.m_Settings) {}

    void OnCreate() override;
    void OnUpdate() override;

private:
    Settings m_Settings;
    Scrollbar* m_Scrollbar = nullptr;
    // Where the bar was last put for; none while it is hidden.
    std::optional<Vec2> m_PlacedAnchor;
};

} // namespace fr
