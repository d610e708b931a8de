#pragma once

#include "engine/scene/Component.h"

namespace fr
{

class PlayerCtrl;
class VirtualCamera;

// On the camera that follows the car during play: each steering step it leans the camera with the
// finger (the input the car's SteeringState publishes, not the smoothed turn rate), closing part
// of the gap between its follow offset and aim and the lean that input asks for. The car knows
// nothing of the camera.
class FollowCameraCtrl : public Component
{
public:
    struct Settings
    {
        Ref<PlayerCtrl> m_PlayerCtrl;
        // Fraction of the remaining lean closed per steering step.
        float m_CameraLerpRate = 0.08f;
        // The lean at full steering input: the follow offset along X and the aim's shift from the
        // middle of the screen.
        float m_CameraBodyOffsetMaxX = 1.6f;
        float m_CameraAimScreenMaxX = 0.08f;
    };

    FollowCameraCtrl() = default;
    explicit FollowCameraCtrl(const Settings& settings) : m_Settings(settings) {}
    FollowCameraCtrl(const FollowCameraCtrl& other) : Component(other), m_Settings(other.m_Settings) {}

    Settings& GetSettings() { return m_Settings; }
    // Centred again and straight to its follow position behind the car, for a fresh run.
    void Restart();

    void OnCreate() override;
    void OnFixedUpdate() override;

private:
    Settings m_Settings;
    VirtualCamera* m_Camera = nullptr;
    int m_SeenSteerStep = 0;
};

} // namespace fr
