#pragma once

#include "engine/scene/SceneObject.h"

namespace fr
{

// The sizes an object asks for along an axis (0 horizontal, 1 vertical), combined over its
// layout sources: the highest priority source with an opinion wins; preferred is never below min.
struct LayoutSizes
{
    float min = 0.0f;
    float preferred = 0.0f;
    float flexible = 0.0f;
};

namespace LayoutQuery
{

LayoutSizes GetSizes(const SceneObject& object, int axis);
bool IsIgnoringLayout(const SceneObject& object);

} // namespace LayoutQuery

} // namespace fr
