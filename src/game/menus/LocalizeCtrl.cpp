/*
 * Reads the system language once and switches two object lists to opposite states; an object in
 * both ends up as the Japanese list says, as that one is applied last.
 */
#include "game/menus/LocalizeCtrl.h"

#include "game/data/GameContext.h"

namespace fr
{
namespace
{

void SetAllActive(const std::vector<Ref<SceneObject>>& objects, bool isActive)
{
    for (const Ref<SceneObject>& entry : objects)
    {
        if (SceneObject* object = entry.Get())
        {
            object->SetActive(isActive);
        }
    }
}

} // namespace

void LocalizeCtrl::OnStart()
{
    const AppServices* app = GameContext::Of(GetEngine()).GetServices().appServices;
    // Without app services the language counts as not Japanese.
    const bool isJapanese = app != nullptr && app->GetSystemLanguage() == c_Japanese;
    SetAllActive(m_Settings.m_EnglishObjectList, !isJapanese);
    SetAllActive(m_Settings.m_JapaneseObjectList, isJapanese);
}

} // namespace fr
