#pragma once

#include <vector>

namespace fr
{

class CanvasPlayableCtrl;
class PlayerCtrl;
class SceneManager;
class SceneObject;

// The in-play display: coins and time at the top, the stage label, the tap-to-start prompt,
// the GO button, the steering guide, and the combo celebrations.
namespace PlayScreen
{

constexpr int c_SortOrder = 10;

struct Built
{
    SceneObject* canvas = nullptr; // also holds the vehicle's handle bar
    CanvasPlayableCtrl* ctrl = nullptr;
    SceneObject* stageName = nullptr;
    SceneObject* tapToStart = nullptr;
    SceneObject* handleBarGuide = nullptr;
    SceneObject* startButton = nullptr;
};

Built Create(SceneManager& scenes);
// Binds the GO button and the display to the vehicle once it exists.
void ConnectPlayer(const Built& built, PlayerCtrl& player);

} // namespace PlayScreen

} // namespace fr
