#pragma once

namespace fr
{

class SceneManager;

// The scene the game starts in: the ad mediator "Ads", which lives on across scene loads, a
// plain splash, and the component that moves on to the main game scene.
namespace BootScene
{

constexpr const char* c_Name = "Boot";

// Into the scene being loaded, which is the active one.
void Build(SceneManager& scenes);
void Register(SceneManager& scenes);

} // namespace BootScene

} // namespace fr
