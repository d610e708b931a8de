/*
 * Register stores a builder under the scene's name. When it runs, it makes the ad object first,
 * then a camera that clears to one flat colour, a canvas with the logo text, and last the
 * controller.
 */
#include "content/scenes/BootScene.h"

#include "content/scenes/AdsObject.h"
#include "content/text/GameTexts.h"
#include "content/ui/UiKit.h"
#include "engine/camera/Camera.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/UiFactory.h"
#include "game/menus/BootSceneCtrl.h"

namespace fr
{

void BootScene::Build(SceneManager& scenes)
{
    AdsObject::Create(scenes);
    Camera& camera = scenes.CreateObject(Camera::MainCameraName).AddComponent<Camera>();
    camera.SetClear(Camera::EnClear::SolidColor);
    camera.SetBackgroundColor(UiKit::c_Ink);
    SceneObject& splash = scenes.CreateObject("Splash");
    UiFactory::AddCanvas(splash);
    SceneObject& logo = UiKit::CreateRect(splash, "Logo", {0.5f, 0.5f}, {0.0f, 200.0f}, {1040.0f, 420.0f});
    UiKit::AddLabel(logo, "Text", std::string(GameTexts::c_Logo), 170.0f, UiKit::c_AccentLight);
    scenes.CreateObject("BootSceneCtrl").AddComponent<BootSceneCtrl>();
}

void BootScene::Register(SceneManager& scenes)
{
    // Holds the scene manager by reference, so the manager must outlive the registration. The
    // Scene argument goes unused because Build creates its objects through the manager.
    scenes.RegisterScene(c_Name, [&scenes](Scene&) { Build(scenes); });
}

} // namespace fr
