#pragma once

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
// Template objects for every model, in the template store, painted by the records' rarity where
// a record exists. They share one material.
std::vector<SceneObject*> CreateTemplates(SceneManager& scenes,
                                          std::span<const LevelSettingsVehicles> records);

} // namespace VehicleModels

} // namespace fr
