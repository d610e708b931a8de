#pragma once

namespace fr
{

class GameSceneCtrl;
class SceneManager;
class SceneObject;

// The pause button over the in-play display and the pause menu it opens: resume, retry, title.
namespace PauseScreen
{

// Over the in-play display, under the result screen.
constexpr int c_SortOrder = 15;

void Create(SceneManager& scenes, GameSceneCtrl& sceneCtrl, SceneObject& player);

} // namespace PauseScreen

} // namespace fr
