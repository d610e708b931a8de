#pragma once

#include "content/vehicle/VehicleModelKit.h"
#include "engine/render/Mesh.h"

#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace fr
{

class Material;
class SceneManager;
class SceneObject;
struct LevelSettingsVehicles;

// The 24 garage vehicles, built from blocks and wheels and painted by rarity tier. Vehicle number
// i is model i.
namespace VehicleModels
{

inline constexpr int c_ModelMax = 24;

std::string_view Name(int vehicleNo);
// The tier a model is painted for when no record says otherwise (the shipped garage's order).
int DefaultRarity(int vehicleNo);
// One vertex-coloured mesh of the whole vehicle, tyres on y = 0, facing +Z; empty for a number
// outside the garage.
std::shared_ptr<Mesh> BuildMesh(int vehicleNo, int rarity);
// The same vehicle with its road wheels apart, so that they can spin and steer: the body's mesh and
// the wheels in model space.
struct Parts
{
    std::shared_ptr<Mesh> body;
    std::vector<VehicleModelKit::RoadWheel> wheels;
};
Parts BuildParts(int vehicleNo, int rarity);
// The mesh of one road wheel, centred on the origin, turning about the X axis.
std::shared_ptr<Mesh> BuildWheelMesh(const VehicleModelKit::RoadWheel& wheel);
// The rarity a model is painted for: its record's, or its own tier past the records.
int RarityOf(int vehicleNo, std::span<const LevelSettingsVehicles> records);
// Template objects for every model, in the template store, painted by the records' rarity where
// a record exists. They share one material.
std::vector<SceneObject*> CreateTemplates(SceneManager& scenes,
                                          std::span<const LevelSettingsVehicles> records);

} // namespace VehicleModels

} // namespace fr
