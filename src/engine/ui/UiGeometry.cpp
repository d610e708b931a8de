/*
 * Maps between a rectangle's units and screen pixels by joining the node's world matrix with the
 * one of its root canvas. ScreenToLocal and GetScreenBounds both start from GetScreenFromLocal,
 * which gets its canvas from FindCanvas. Without a canvas, world units are taken as pixels.
 */
#include "engine/ui/UiGeometry.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectNode.h"

#include <algorithm>
#include <cmath>

namespace fr
{

Canvas* UiGeometry::FindCanvas(RectNode& node)
{
    Canvas* canvas = node.GetObject().GetComponentInParent<Canvas>();
    return canvas != nullptr ? canvas->GetRootCanvas() : nullptr;
}

Mat4 UiGeometry::GetScreenFromLocal(RectNode& node)
{
    const Canvas* canvas = FindCanvas(node);
    const Mat4& local = node.GetNode().GetLocalToWorld();
    return canvas != nullptr ? canvas->GetScreenFromWorld() * local : local;
}

std::optional<Vec2> UiGeometry::ScreenToLocal(RectNode& node, Vec2 screen)
{
    const Mat4 m = GetScreenFromLocal(node);
    // The plane z = 0 of the node maps to the screen by this 2D affine part.
    const float a = m[0][0];
    const float b = m[1][0];
    const float c = m[0][1];
    const float d = m[1][1];
    const float determinant = a * d - b * c;
    if (std::abs(determinant) < 1e-12f)
    {
        return std::nullopt;
    }
    // Undo the translation, then apply the inverse 2x2 matrix. With scale 2 and offset (100, 50),
    // screen (140, 70) gives (20, 10).
    const Vec2 p = screen - Vec2(m[3][0], m[3][1]);
    return Vec2((d * p.x - b * p.y) / determinant, (-c * p.x + a * p.y) / determinant);
}

Rect2 UiGeometry::GetScreenBounds(RectNode& node)
{
    const Mat4 m = GetScreenFromLocal(node);
    // Start inside out so that the first corner sets both ends; a rotated node can have any corner
    // outermost.
    Vec2 minimum{1e30f};
    Vec2 maximum{-1e30f};
    for (const Vec3& corner : node.GetLocalCorners())
    {
        const Vec4 screen = m * Vec4(corner, 1.0f);
        minimum = glm::min(minimum, Vec2(screen));
        maximum = glm::max(maximum, Vec2(screen));
    }
    return {minimum.x, minimum.y, maximum.x - minimum.x, maximum.y - minimum.y};
}

} // namespace fr
