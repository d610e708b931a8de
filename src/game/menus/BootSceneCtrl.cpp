/*
 * Requests the main game scene on each update, replacing the boot scene.
 */
#include "game/menus/BootSceneCtrl.h"

#include "engine/scene/SceneManager.h"

namespace fr
{

void BootSceneCtrl::OnUpdate()
{
    GetObject().GetManager().LoadScene(c_MainSceneName, SceneManager::EnLoadMode::Single);
}

} // namespace fr
