#pragma once

namespace fr
{

class SceneManager;
class SceneObject;

// What shows while a full-screen video loads: a dimmed screen with a turning ring of dots and the
// word "LOADING". The ad mediator copies the template when an ad starts and removes the copy
// when the ad's outcome arrives.
namespace LoadingIcon
{

// Under the stand-in ads' own screen, over every screen of the game.
constexpr int c_SortOrder = 29000;

SceneObject& GetTemplate(SceneManager& scenes);

} // namespace LoadingIcon

} // namespace fr
