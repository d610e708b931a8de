/*
 * Keeps its object active until a deadline in unscaled time, so game speed does not matter;
 * calling Show again restarts the full three seconds.
 */
#include "game/menus/NoticeCtrl.h"

#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"

namespace fr
{

void NoticeCtrl::Show()
{
    m_HideTime = GetTime().UnscaledTime() + c_ShowSeconds;
    GetObject().SetActive(true);
}

bool NoticeCtrl::IsShown() const
{
    return GetObject().IsActiveInHierarchy();
}

void NoticeCtrl::OnUpdate()
{
    if (GetTime().UnscaledTime() >= m_HideTime)
    {
        GetObject().SetActive(false);
    }
}

} // namespace fr
