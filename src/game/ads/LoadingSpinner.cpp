/*
 * Adds a small negative turn about z each frame, scaled by unscaled time: 1/60 s gives -5 degrees.
 */
#include "game/ads/LoadingSpinner.h"

#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"

namespace fr
{

void LoadingSpinner::OnUpdate()
{
    Node& node = GetNode();
    const float degrees = -c_DegreesPerSecond * GetTime().UnscaledDeltaTime();
    node.SetLocalRotation(node.GetLocalRotation() * EulerToQuat(0.0f, 0.0f, degrees));
}

} // namespace fr
