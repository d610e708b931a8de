#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace fr
{

class MeshRenderer;
class RectNode;

// The car in use, turning slowly on its own object in the world just in front of the main
// camera, where the garage leaves a window at the top of its screen: the same renderer, light and
// paint as on the course. It follows the saved vehicle number, so a car chosen or bought turns
// there at once. The model object is its own, made on start and destroyed with the garage.
class GaragePreview : public Component
{
public:
    // Degrees a second.
    static constexpr float c_TurnSpeed = 30.0f;
    // Degrees the car is seen from above.
    static constexpr float c_Tilt = 18.0f;

    // window: the garage's rectangle the car shows in.
    explicit GaragePreview(RectNode* window) : m_Window(window) {}
    GaragePreview(const GaragePreview& other);

    int GetShownVehicleNo() const { return m_ShownVehicleNo; }
    SceneObject* GetModel() const { return m_Model.Get(); }

    void OnStart() override;
    void OnUpdate() override;
    void OnGui() override;
    void OnDisable() override;
    void OnEnable() override;
    void OnDestroy() override;
    void OnCloned(const CloneMap& map) override;

private:
    void ShowVehicle(int vehicleNo);
    void Place();

    Ref<RectNode> m_Window;
    Ref<SceneObject> m_Model;
    Ref<MeshRenderer> m_Renderer;
    int m_ShownVehicleNo = -1;
    float m_Angle = 0.0f;
};

} // namespace fr
