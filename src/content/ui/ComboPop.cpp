/*
 * Each enable restarts the age and sets the scale to 1.6; updates then bring the scale towards 1
 * and deactivate the object at 1.4 seconds.
 */
#include "content/ui/ComboPop.h"

#include "engine/core/Time.h"
#include "engine/math/Math.h"
#include "engine/scene/SceneObject.h"

namespace fr
{

void ComboPop::OnEnable()
{
    m_age = 0.0f;
    GetNode().SetLocalScale(Vec3(c_PopScale));
}

void ComboPop::OnUpdate()
{
    m_age += GetTime().DeltaTime();
    const float settle = Lerp(c_PopScale, 1.0f, m_age / c_PopSeconds);
    GetNode().SetLocalScale(Vec3(settle));
    if (m_age >= c_ShowSeconds)
    {
        GetObject().SetActive(false);
    }
}

} // namespace fr
