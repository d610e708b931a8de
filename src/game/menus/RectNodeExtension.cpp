/*
 * Builds the rectangle from two opposite world corners; taking absolute differences keeps the size
 * positive even for a mirrored node.
 */
#include "game/menus/RectNodeExtension.h"

#include "engine/ui/RectNode.h"

#include <cmath>

namespace fr
{

Rect2 RectNodeExtension::GetWorldRect(RectNode& node)
{
    const auto corners = node.GetWorldCorners();
    const Vec3& bottomLeft = corners[0];
    const Vec3& topRight = corners[2];
    return {bottomLeft.x, bottomLeft.y, std::abs(topRight.x - bottomLeft.x),
            std::abs(bottomLeft.y - topRight.y)};
}

} // namespace fr
