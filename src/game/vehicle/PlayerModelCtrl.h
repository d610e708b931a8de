#pragma once

#include "engine/scene/Component.h"

#include <vector>

namespace fr
{

// Shows the chosen vehicle under its node: one copy of the model template of the saved vehicle
// number, posed by the vehicle record, swapped in the frame the saved number changes (paused or
// not, so a garage choice shows at once behind the menus).
class PlayerModelCtrl : public Component
{
public:
    PlayerModelCtrl() = default;
    explicit PlayerModelCtrl(std::vector<Ref<SceneObject>> modelTemplates)
        : m_ModelTemplates(std::move(modelTemplates))
    {
    }
    PlayerModelCtrl(const PlayerModelCtrl& other) : Component(other), m_ModelTemplates(other.m_ModelTemplates)
    {
    }

    // Setting: one model template per vehicle number.
    void SetModelTemplates(std::vector<Ref<SceneObject>> modelTemplates)
    {
        m_ModelTemplates = std::move(modelTemplates);
    }

    int GetVehicleNo() const { return m_VehicleNo; }
    // The model copy now shown, or null.
    SceneObject* GetVehicle() const { return m_Vehicle.Get(); }

    void OnCreate() override;
    void OnUpdate() override;

private:
    void InstantiateModel(int vehicleNo);

    std::vector<Ref<SceneObject>> m_ModelTemplates;
    int m_VehicleNo = 0;
    Ref<SceneObject> m_Vehicle;
};

} // namespace fr
