#pragma once

namespace fr
{

class Scene;
class SceneManager;

// The scene "Result", loaded on top of "MainGame" when a run ends: the result controller with the
// success screen (drawn in front of the main camera), the failure screen, the review request and
// the loot box.
namespace ResultScene
{

// Into scene, which is being loaded on top of the main game.
void Build(Scene& scene, SceneManager& scenes);
void Register(SceneManager& scenes);

} // namespace ResultScene

} // namespace fr
