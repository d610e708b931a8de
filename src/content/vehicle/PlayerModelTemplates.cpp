#include "content/vehicle/PlayerModelTemplates.h"

#include "content/vehicle/VehicleModels.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneManager.h"
#include "game/data/LevelSettingsVehicles.h"
#include "game/vehicle/VehicleWheelsCtrl.h"

#include <algorithm>
#include <memory>
#include <string>

namespace fr::PlayerModelTemplates
{

namespace
{

// Kilograms per cubic metre of the bounding box: a hatchback weighs about a tonne, a bus five.
constexpr float c_Density = 140.0f;
// The lower body reaches up to this share of the height above the clearance; the rest is cabin.
constexpr float c_BeltShare = 0.45f;
// Bumpers and lamps may sit below the clearance; the lower body still never reaches the road.
constexpr float c_LeastBodyHeight = 0.3f;

CollisionShape ShapeOf(const VehicleModels::Parts& parts)
{
    Bounds all = parts.body->GetBounds();
    for (const VehicleModelKit::RoadWheel& wheel : parts.wheels)
    {
        const Vec3 reach{wheel.width * 0.5f, wheel.radius, wheel.radius};
        all.Encapsulate(wheel.center - reach);
        all.Encapsulate(wheel.center + reach);
    }
    CollisionShape shape;
    const float bottom = std::max(parts.body->GetBounds().min.y, c_BodyClearance);
    const float top = std::max(all.max.y, bottom + 2.0f * c_LeastBodyHeight);
    const float belt = std::max(bottom + (top - bottom) * c_BeltShare, bottom + c_LeastBodyHeight);
    // The lower body spans the whole car across and along, wheels included, so that a wall meets
    // the body before it meets a tyre.
    shape.bodySize = {all.max.x - all.min.x, belt - bottom, all.max.z - all.min.z};
    shape.bodyCenter = {all.GetCenter().x, (bottom + belt) * 0.5f, all.GetCenter().z};
    // The cabin: whatever of the body stands above the belt.
    Bounds upper;
    for (const Vec3& p : parts.body->positions)
    {
        if (p.y > belt)
        {
            upper.Encapsulate(p);
        }
    }
    if (upper.IsEmpty())
    {
        upper.Encapsulate({all.min.x, belt, all.min.z});
        upper.Encapsulate({all.max.x, top, all.max.z});
    }
    upper.Encapsulate({upper.min.x, belt, upper.min.z});
    shape.cabinSize = glm::max(upper.max - upper.min, Vec3(0.05f));
    shape.cabinCenter = upper.GetCenter();
    const Vec3 extent = all.max - all.min;
    shape.mass = c_Density * extent.x * extent.y * extent.z;
    return shape;
}

// The player's wheels stand on the foremost and rearmost wheel of each side.
std::array<int, 4> CornersOf(const std::vector<VehicleModelKit::RoadWheel>& wheels)
{
    std::array<int, 4> corners{-1, -1, -1, -1};
    for (int i = 0; i < static_cast<int>(wheels.size()); ++i)
    {
        const Vec3 c = wheels[static_cast<std::size_t>(i)].center;
        const int side = c.x < 0.0f ? 0 : 1;
        int& front = corners[static_cast<std::size_t>(side)];
        int& rear = corners[static_cast<std::size_t>(2 + side)];
        if (front < 0 || c.z > wheels[static_cast<std::size_t>(front)].center.z)
        {
            front = i;
        }
        if (rear < 0 || c.z < wheels[static_cast<std::size_t>(rear)].center.z)
        {
            rear = i;
        }
    }
    return corners;
}

void AddCollider(SceneObject& model, const char* name, Vec3 center, Vec3 size)
{
    SceneObject& object = model.CreateChild(name);
    auto& box = object.AddComponent<BoxCollider>(size);
    box.SetCenter(center);
    // Frictionless: the controller owns the horizontal motion, and the car glances off walls
    // instead of sticking to them.
    box.SetMaterial({0.0f, 0.0f});
}

void Build(SceneObject& model, const VehicleModels::Parts& parts, const std::shared_ptr<Material>& material)
{
    model.AddComponent<MeshRenderer>(parts.body, material);

    VehicleWheelsCtrl::Settings settings;
    float frontZ = -1e9f;
    for (const VehicleModelKit::RoadWheel& wheel : parts.wheels)
    {
        frontZ = std::max(frontZ, wheel.center.z);
    }
    for (std::size_t w = 0; w < parts.wheels.size(); ++w)
    {
        const VehicleModelKit::RoadWheel& wheel = parts.wheels[w];
        SceneObject& node = model.CreateChild("Wheel " + std::to_string(w));
        node.GetNode().SetLocalPosition(wheel.center);
        node.AddComponent<MeshRenderer>(VehicleModels::BuildWheelMesh(wheel), material);
        settings.wheels.push_back({Ref<SceneObject>(&node), wheel.radius, wheel.center.z > frontZ - 0.01f});
    }
    settings.corners = CornersOf(parts.wheels);

    const CollisionShape shape = ShapeOf(parts);
    settings.mass = shape.mass;
    AddCollider(model, "Body Collider", shape.bodyCenter, shape.bodySize);
    AddCollider(model, "Cabin Collider", shape.cabinCenter, shape.cabinSize);
    model.AddComponent<VehicleWheelsCtrl>(std::move(settings));
}

} // namespace

CollisionShape ShapeOf(int vehicleNo)
{
    return ShapeOf(VehicleModels::BuildParts(vehicleNo, VehicleModels::DefaultRarity(vehicleNo)));
}

std::vector<SceneObject*> Create(SceneManager& scenes, std::span<const LevelSettingsVehicles> records)
{
    const auto material = std::make_shared<Material>(Material::EnShader::LitVertexColor);
    material->SetName("Vehicle Paint");
    std::vector<SceneObject*> templates;
    // A session drives one or two of the cars: each model is built when first copied.
    for (int i = 0; i < VehicleModels::c_ModelMax; ++i)
    {
        templates.push_back(&scenes.CreateTemplate(
            "Vehicle " + std::string(VehicleModels::Name(i)),
            [i, rarity = VehicleModels::RarityOf(i, records), material](SceneObject& model)
            { Build(model, VehicleModels::BuildParts(i, rarity), material); }));
    }
    return templates;
}

} // namespace fr::PlayerModelTemplates
