#pragma once

#include "engine/math/Math.h"

#include <span>
#include <vector>

namespace fr
{

class SceneManager;
class SceneObject;
struct LevelSettingsVehicles;

// The player's own copies of the 24 vehicle models, as the model switcher shows them under the
// car: the body, the road wheels as nodes of their own that spin and steer, and the body's
// colliders, a lower body and a cabin sized from the model's bounds.
namespace PlayerModelTemplates
{

// How a model meets the world, in model space (tyres on y = 0, facing +Z).
struct CollisionShape
{
    Vec3 bodyCenter{0.0f};
    Vec3 bodySize{0.0f};
    Vec3 cabinCenter{0.0f};
    Vec3 cabinSize{0.0f};
    float mass = 0.0f;
};

// The lower body stays this far above the road, clear of it while the springs work; only the
// wheels touch the road.
inline constexpr float c_BodyClearance = 0.3f;

CollisionShape ShapeOf(int vehicleNo);
// Templates in the template store, painted by the records' rarity where a record exists; each is
// built when it is first copied.
std::vector<SceneObject*> Create(SceneManager& scenes, std::span<const LevelSettingsVehicles> records);

} // namespace PlayerModelTemplates

} // namespace fr
