#include "content/ui/garage/GaragePreview.h"

#include "content/vehicle/VehicleModels.h"
#include "engine/camera/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectNode.h"
#include "game/data/GameParam.h"

#include <cmath>

namespace fr
{
namespace
{

// Close to the lens, so no part of the course comes between; the car is scaled down to match,
// which the eye cannot tell from a full-sized car further away.
constexpr float c_Distance = 3.0f;
// Share of the window's height that the car's bounding sphere spans.
constexpr float c_Fill = 0.9f;

} // namespace

GaragePreview::GaragePreview(const GaragePreview& other) : Component(other), m_Window(other.m_Window)
{
}

void GaragePreview::OnCloned(const CloneMap& map)
{
    m_Window = map.Remap(m_Window);
}

void GaragePreview::OnStart()
{
    SceneObject& model = GetObject().GetManager().CreateObject("GaragePreviewCar");
    // The paint of the course's models: vertex colours under the scene's light.
    m_Renderer.Reset(&model.AddComponent<MeshRenderer>(
        nullptr, std::make_shared<Material>(Material::EnShader::LitVertexColor)));
    m_Model.Reset(&model);
    ShowVehicle(GameParam::Instance(*this).GetProgress().GetSaveData().m_VehicleNo);
    Place();
}

void GaragePreview::OnEnable()
{
    if (SceneObject* model = m_Model.Get())
    {
        model->SetActive(true);
    }
}

void GaragePreview::OnDisable()
{
    if (SceneObject* model = m_Model.Get())
    {
        model->SetActive(false);
    }
}

void GaragePreview::OnDestroy()
{
    if (SceneObject* model = m_Model.Get())
    {
        GetObject().GetManager().Destroy(*model);
    }
}

void GaragePreview::OnUpdate()
{
    const int vehicleNo = GameParam::Instance(*this).GetProgress().GetSaveData().m_VehicleNo;
    if (vehicleNo != m_ShownVehicleNo)
    {
        ShowVehicle(vehicleNo);
    }
    m_Angle = std::fmod(m_Angle + c_TurnSpeed * GetTime().DeltaTime(), 360.0f);
}

void GaragePreview::OnGui()
{
    // After the camera has moved for this frame.
    Place();
}

void GaragePreview::ShowVehicle(int vehicleNo)
{
    m_ShownVehicleNo = vehicleNo;
    const GameParam& game = GameParam::Instance(*this);
    // The course drives the first car for a number without a record; so does the preview.
    const int shown = game.GetVehicleSetting(vehicleNo) != nullptr ? vehicleNo : 0;
    const LevelSettingsVehicles* record = game.GetVehicleSetting(shown);
    if (MeshRenderer* renderer = m_Renderer.Get())
    {
        renderer->SetMesh(VehicleModels::BuildMesh(
            shown, record != nullptr ? record->rarity : VehicleModels::DefaultRarity(shown)));
    }
}

void GaragePreview::Place()
{
    SceneObject* model = m_Model.Get();
    RectNode* window = m_Window.Get();
    const Camera* camera = Camera::GetMain(GetEngine());
    MeshRenderer* renderer = m_Renderer.Get();
    if (model == nullptr || window == nullptr || camera == nullptr || renderer == nullptr ||
        !renderer->GetMesh())
    {
        return;
    }
    Canvas* canvas = window->GetObject().GetComponentInParent<Canvas>();
    if (canvas == nullptr)
    {
        return;
    }
    Canvas& root = *canvas->GetRootCanvas();
    const auto corners = window->GetWorldCorners();
    const Vec2 low = root.WorldToScreen(corners[0]);
    const Vec2 high = root.WorldToScreen(corners[2]);
    const Vec2 centre = (low + high) * 0.5f;
    const float screenHeight = camera->GetPixelSize().y;
    const float viewHeight = 2.0f * c_Distance * std::tan(glm::radians(camera->GetFieldOfView() * 0.5f));
    const float windowHeight = std::abs(high.y - low.y) / screenHeight * viewHeight;

    const Bounds& bounds = renderer->GetMesh()->GetBounds();
    const float radius = std::max(glm::length(bounds.GetExtents()), 0.01f);
    const float scale = windowHeight * c_Fill / (2.0f * radius);
    // The model's own centre sits on the window's centre, seen along the ray from the lens to it,
    // tilted so that its roof shows, and turning about its own up.
    const Vec3 middle = camera->ScreenToWorldPoint({centre.x, centre.y, c_Distance});
    const Vec3 eye = camera->GetNode().GetPosition();
    const Quat view = LookRotation(Normalized(middle - eye), camera->GetNode().GetUp());
    const Quat facing = view * EulerToQuat(-c_Tilt, 0.0f, 0.0f) * EulerToQuat(0.0f, 180.0f + m_Angle, 0.0f);
    Node& node = model->GetNode();
    node.SetLocalScale(Vec3{scale});
    node.SetPlacement(middle - facing * (bounds.GetCenter() * scale), facing);
}

} // namespace fr
