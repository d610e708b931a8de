/*
 * Leans the follow camera sideways with the steering input by easing its follow offset and its aim
 * a little in each step the car steers. The car's step count tells OnFixedUpdate whether there is
 * anything new to follow. Without a camera on the same object, both OnFixedUpdate and Restart do
 * nothing.
 */
#include "game/vehicle/FollowCameraCtrl.h"

#include "engine/camera/VirtualCamera.h"
#include "engine/scene/SceneObject.h"
#include "game/vehicle/PlayerCtrl.h"

namespace fr
{

void FollowCameraCtrl::OnCreate()
{
    m_Camera = GetComponent<VirtualCamera>();
}

void FollowCameraCtrl::OnFixedUpdate()
{
    const PlayerCtrl* player = m_Settings.m_PlayerCtrl.Get();
    if (m_Camera == nullptr || player == nullptr)
    {
        return;
    }
    const SteeringState& steering = player->GetSteering();
    // Only after a step in which the car steered: the camera holds still through the launch and
    // after a failure.
    if (steering.m_SteerStepCount == m_SeenSteerStep)
    {
        return;
    }
    m_SeenSteerStep = steering.m_SteerStepCount;
    const float rate = m_Settings.m_CameraLerpRate;
    if (FollowBody* body = m_Camera->GetBody())
    {
        body->followOffset.x =
            Lerp(body->followOffset.x, steering.m_Input * m_Settings.m_CameraBodyOffsetMaxX, rate);
    }
    if (ScreenAim* aim = m_Camera->GetAim())
    {
        // 0.5 is the screen's middle. With the default settings an input of 1 aims for 0.58, and
        // the first step from 0.5 reaches 0.5064.
        aim->screenX = Lerp(aim->screenX, steering.m_Input * m_Settings.m_CameraAimScreenMaxX + 0.5f, rate);
    }
}

// m_SeenSteerStep is kept, since the car's own Restart does not reset its count either.
void FollowCameraCtrl::Restart()
{
    if (m_Camera == nullptr)
    {
        return;
    }
    if (FollowBody* body = m_Camera->GetBody())
    {
        body->followOffset.x = 0.0f;
    }
    if (ScreenAim* aim = m_Camera->GetAim())
    {
        aim->screenX = 0.5f;
    }
    m_Camera->Snap();
}

} // namespace fr
