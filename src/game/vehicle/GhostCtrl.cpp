/*
 * Replays the poses of a stored run on a child object, one recorded step per fixed update while
 * the player's run is started. The first such update calls BeginRun, which copies the poses and
 * has ShowModel build the car if the vehicle changed. Later updates only place the body and
 * advance m_Step. When the player is no longer started the body is hidden, and the next start
 * begins at step 0.
 */
#include "game/vehicle/GhostCtrl.h"

#include "engine/physics/Collider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneManager.h"
#include "game/data/GameParam.h"
#include "game/vehicle/PlayerCtrl.h"

namespace fr
{

void GhostCtrl::OnCreate()
{
    SceneObject& body = GetObject().CreateChild("Body");
    m_Body = &body;
    body.SetActive(false);
}

void GhostCtrl::OnFixedUpdate()
{
    const PlayerCtrl* player = m_Settings.m_PlayerCtrl.Get();
    if (player == nullptr || !player->IsStart())
    {
        m_isRunning = false;
        SetIsDriving(false);
        return;
    }
    if (!m_isRunning)
    {
        BeginRun();
    }
    if (m_Poses.empty() || m_Body.Get() == nullptr)
    {
        return;
    }
    // Poses were taken at the start of steps: the start of the next step is where this one leaves
    // the car, which is where the player's car is drawn. After its last pose the ghost waits there.
    const std::size_t next = m_Step + 1;
    const std::size_t index = next / RunRecord::c_PoseStride;
    // The last pose has no successor to ease toward, so it is held; this also covers a recording
    // of a single pose.
    if (index + 1 >= m_Poses.size())
    {
        m_Body->GetNode().SetPlacement(m_Poses.back().position, m_Poses.back().rotation);
    }
    else
    {
        // With a stride of 4 and m_Step 5, next is 6, index is 1 and t is 2 / 4 = 0.5: halfway
        // between the poses of steps 4 and 8.
        const float t = static_cast<float>(next % RunRecord::c_PoseStride) / RunRecord::c_PoseStride;
        const CarPose& from = m_Poses[index];
        const CarPose& to = m_Poses[index + 1];
        m_Body->GetNode().SetPlacement(Lerp(from.position, to.position, t),
                                       glm::slerp(from.rotation, to.rotation, t));
    }
    // Shown only after it has been placed, so it does not appear where the last run left it.
    SetIsDriving(true);
    ++m_Step;
}

void GhostCtrl::BeginRun()
{
    m_isRunning = true;
    m_Step = 0;
    // Emptied before the early return, so a run without a ghost does not replay the previous
    // poses.
    m_Poses.clear();
    GameParam& game = GameParam::Instance(*this);
    BestRuns& bestRuns = game.GetBestRuns();
    if (!bestRuns.IsGhostOn())
    {
        return;
    }
    // A copy: a new best kept during this run must not move the ghost onto it.
    if (const RunRecord* run = bestRuns.Get(game.GetPlayLevel(), BestRuns::EnSlot::Clear))
    {
        m_Poses = run->poses;
        ShowModel(run->vehicleNo);
    }
}

void GhostCtrl::ShowModel(int vehicleNo)
{
    // The initial -1 matches no valid number, so the first run builds a model; a repeat of the
    // same vehicle reuses it.
    if (vehicleNo == m_ModelVehicleNo || vehicleNo < 0 ||
        vehicleNo >= static_cast<int>(m_Settings.m_ModelTemplates.size()))
    {
        return;
    }
    const SceneObject* source = m_Settings.m_ModelTemplates[static_cast<std::size_t>(vehicleNo)].Get();
    SceneObject* body = m_Body.Get();
    if (source == nullptr || body == nullptr)
    {
        return;
    }
    SceneManager& scenes = GetObject().GetManager();
    if (SceneObject* old = m_Model.Get())
    {
        old->SetActive(false);
        scenes.Destroy(*old);
    }
    // Made while the body is hidden, so its colliders go before they ever reach the physics.
    const bool wasActive = body->IsActiveSelf();
    body->SetActive(false);
    SceneObject& holder = body->CreateChild("Model");
    holder.GetNode().SetLocalPosition(m_Settings.m_ModelOffset);
    SceneObject& model = scenes.Instantiate(*source, &holder);
    for (Collider* collider : model.GetComponentsInChildren<Collider>(true))
    {
        collider->SetIsEnabled(false);
        scenes.Destroy(*collider);
    }
    for (MeshRenderer* renderer : model.GetComponentsInChildren<MeshRenderer>(true))
    {
        if (const std::shared_ptr<Material>& shared = renderer->GetSharedMaterial())
        {
            // Cloned because the template's renderers share this material and must stay opaque.
            // Alpha is scaled, not replaced: at 0.35 a part with alpha 0.5 ends at 0.175.
            std::shared_ptr<Material> material = shared->Clone();
            Color4 color = material->GetColor();
            color.a *= m_Settings.m_Alpha;
            material->SetColor(color);
            material->SetBlend(Material::EnBlend::Alpha);
            renderer->SetSharedMaterial(std::move(material));
        }
    }
    if (const LevelSettingsVehicles* record = GameParam::Instance(*this).GetVehicleSetting(vehicleNo))
    {
        Node& node = model.GetNode();
        node.SetLocalPosition({record->posX, record->posY, record->posZ});
        node.SetLocalEulerAngles({record->rotX, record->rotY, record->rotZ});
        node.SetLocalScale({record->scaleX, record->scaleY, record->scaleZ});
    }
    // The holder is kept, not the model inside it, so the next change of vehicle removes both.
    m_Model = &holder;
    m_ModelVehicleNo = vehicleNo;
    body->SetActive(wasActive);
}

void GhostCtrl::SetIsDriving(bool isDriving)
{
    m_isDriving = isDriving;
    if (SceneObject* body = m_Body.Get(); body != nullptr && body->IsActiveSelf() != isDriving)
    {
        body->SetActive(isDriving);
    }
}

} // namespace fr
