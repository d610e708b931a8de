#include "content/scenes/ResultScene.h"

#include "content/ui/result/ResultDialogs.h"
#include "content/ui/result/ResultScreens.h"
#include "engine/scene/SceneManager.h"
#include "game/menus/ResultSceneCtrl.h"

namespace fr
{

void ResultScene::Build(Scene& scene, SceneManager& scenes)
{
    ResultSceneCtrl::Settings settings;
    // 1.2 s of count-up at 60 steps a second, and a bonus video that doubles the payout.
    settings.m_AddMoneyAnimSec = 1.2f;
    settings.m_AdsBonusRate = 2.0f;
    // Every screen is in place by the time the scene goes live and the controller is created.
    SceneObject& object = scene.CreateObject("ResultSceneCtrl");
    ResultSceneCtrl& ctrl = object.AddComponent<ResultSceneCtrl>(std::move(settings));
    ResultScreens::CreateSuccess(scene, ctrl);
    ResultScreens::CreateFailed(scene, ctrl);
    ResultDialogs::CreateReview(scene, ctrl);
    ResultDialogs::CreateLootBox(scene, scenes, ctrl);
}

void ResultScene::Register(SceneManager& scenes)
{
    scenes.RegisterScene(ResultSceneCtrl::c_SceneName, [&scenes](Scene& scene) { Build(scene, scenes); });
}

} // namespace fr
