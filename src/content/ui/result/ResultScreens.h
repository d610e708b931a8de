#pragma once

namespace fr
{

class ResultSceneCtrl;
class Scene;

// The success and the failure screen of the scene "Result", wired into the controller's settings.
namespace ResultScreens
{

inline constexpr int c_SortOrder = 30;

// The success screen: the clear or perfect header with the star badges, the coins and money
// panel, the bonus button and the leave buttons, each brought in by the two presentations.
void CreateSuccess(Scene& scene, ResultSceneCtrl& ctrl);
// The failure screen: header, the same panel, the bonus button, Retry and Title.
void CreateFailed(Scene& scene, ResultSceneCtrl& ctrl);

} // namespace ResultScreens

} // namespace fr
