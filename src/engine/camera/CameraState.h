#pragma once

#include "engine/math/Math.h"

namespace fr
{

// Where a camera is and how it looks: what a virtual camera produces and the brain blends.
struct CameraState
{
    Vec3 position{0.0f};
    Quat rotation = QuatIdentity;
    float fieldOfView = 60.0f;

    static CameraState Blend(const CameraState& from, const CameraState& to, float t)
    {
        return {Lerp(from.position, to.position, t), Lerp(from.rotation, to.rotation, t),
                Lerp(from.fieldOfView, to.fieldOfView, t)};
    }
};

} // namespace fr
