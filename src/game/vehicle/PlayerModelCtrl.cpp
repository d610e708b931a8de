/*
 * Keeps the shown model in step with the saved vehicle number. Creation builds the first copy;
 * each update then compares the saved number with the one last built and rebuilds on a difference.
 * Both paths share one routine, which makes sure of a usable template before it touches the model
 * already on show.
 */
#include "game/vehicle/PlayerModelCtrl.h"

#include "engine/scene/SceneManager.h"
#include "game/data/GameParam.h"

namespace fr
{

void PlayerModelCtrl::OnCreate()
{
    InstantiateModel(GameParam::Instance(*this).GetProgress().GetSaveData().m_VehicleNo);
}

void PlayerModelCtrl::OnUpdate()
{
    const int savedVehicleNo = GameParam::Instance(*this).GetProgress().GetSaveData().m_VehicleNo;
    if (savedVehicleNo != m_VehicleNo)
    {
        InstantiateModel(savedVehicleNo);
    }
}

void PlayerModelCtrl::InstantiateModel(int vehicleNo)
{
    // A number without a template keeps the old model, and the next frame tries again.
    if (vehicleNo < 0 || vehicleNo >= static_cast<int>(m_ModelTemplates.size()))
    {
        return;
    }
    const SceneObject* source = m_ModelTemplates[static_cast<std::size_t>(vehicleNo)].Get();
    if (source == nullptr)
    {
        return;
    }
    SceneManager& scenes = GetObject().GetManager();
    if (SceneObject* old = m_Vehicle.Get())
    {
        // Hidden now; the copy itself goes at the end of the frame.
        old->SetActive(false);
        scenes.Destroy(*old);
    }
    // Set before the pose is looked up, so a model without a record still counts as built and is
    // not made again every frame.
    m_VehicleNo = vehicleNo;
    SceneObject& model = scenes.Instantiate(*source, &GetObject());
    m_Vehicle = &model;
    const LevelSettingsVehicles* record = GameParam::Instance(*this).GetCurrentVehicleSetting();
    if (record == nullptr)
    {
        return;
    }
    Node& node = model.GetNode();
    node.SetLocalPosition({record->posX, record->posY, record->posZ});
    node.SetLocalEulerAngles({record->rotX, record->rotY, record->rotZ});
    node.SetLocalScale({record->scaleX, record->scaleY, record->scaleZ});
}

} // namespace fr
