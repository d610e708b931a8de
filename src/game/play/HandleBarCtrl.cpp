#include "game/play/HandleBarCtrl.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Scrollbar.h"
#include "game/vehicle/PlayerCtrl.h"

namespace fr
{

void HandleBarCtrl::OnCreate()
{
    if (SceneObject* bar = m_Settings.m_HandleBar.Get())
    {
        m_Scrollbar = bar->GetComponentInChildren<Scrollbar>(true);
    }
}

void HandleBarCtrl::OnUpdate()
{
    SceneObject* bar = m_Settings.m_HandleBar.Get();
    const PlayerCtrl* player = m_Settings.m_PlayerCtrl.Get();
    if (bar == nullptr || player == nullptr)
    {
        return;
    }
    const SteeringState& steering = player->GetSteering();
    bar->SetActive(steering.m_isHandleBarShown);
    if (!steering.m_isHandleBarShown)
    {
        m_PlacedAnchor.reset();
        return;
    }
    // Moved only when the anchor did: a moved node has the overlay laid out again.
    const Vec2 anchor = steering.m_HandleBarAnchor;
    if (m_PlacedAnchor != anchor)
    {
        m_PlacedAnchor = anchor;
        const Input* input = GetEngine().GetModule<Input>();
        const float screenHeight = input != nullptr ? input->GetDisplaySize().y : 0.0f;
        Node& node = bar->GetNode();
        // Above the finger, so that the finger does not hide it.
        node.SetPosition(Vec3(anchor.x, anchor.y, node.GetPosition().z) +
                         node.GetUp() * (c_LiftScreenRate * screenHeight));
    }
    if (m_Scrollbar != nullptr)
    {
        m_Scrollbar->SetValue(steering.m_HandleBarValue);
    }
}

} // namespace fr
