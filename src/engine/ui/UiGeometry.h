#pragma once

#include "engine/math/Math.h"

#include <optional>

namespace fr
{

class Canvas;
class RectNode;

// Between a rectangle's own units and screen pixels, through its root canvas.
namespace UiGeometry
{

// The canvas that draws the node (the nearest one above it, or null).
Canvas* FindCanvas(RectNode& node);
// Screen pixels of a point in the node's own units.
Mat4 GetScreenFromLocal(RectNode& node);
// The node's own units of a screen point; empty when the node is seen edge-on.
std::optional<Vec2> ScreenToLocal(RectNode& node, Vec2 screen);
// The screen-aligned bounds of the node's rectangle in pixels.
Rect2 GetScreenBounds(RectNode& node);

} // namespace UiGeometry

} // namespace fr
