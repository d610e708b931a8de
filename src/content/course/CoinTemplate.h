#pragma once

#include "engine/render/ParticleSystem.h"

#include <memory>

namespace fr
{

class AnimatorController;
class Material;
class Scene;
class SceneObject;

// The coin: tagged "Collectables", a sphere trigger, a spinning model, a pickup that lifts, spins
// and shrinks it away with a burst of sparks and a chime, and its controller.
namespace CoinTemplate
{

constexpr float c_TriggerRadius = 1.3f;

// The coin's state machine: "CollectablesWaitAnim" spins; the trigger "IsGot" leads through the
// pickup to "End".
std::shared_ptr<AnimatorController> MakeMachine();
// The burst of sparks a coin gives off when it is taken.
ParticleSystem::Settings BurstSettings();
SceneObject& Make(Scene& templates, const std::shared_ptr<Material>& coinMaterial);

} // namespace CoinTemplate

} // namespace fr
