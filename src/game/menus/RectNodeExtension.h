#pragma once

#include "engine/math/Math.h"

namespace fr
{

class RectNode;

// Rectangles of UI nodes in world coordinates, so that nodes under different parents (a scroll
// view's viewport and the rows inside its pages) can be compared.
namespace RectNodeExtension
{

// From the node's bottom-left corner, as wide and as high as its world corners lie apart.
Rect2 GetWorldRect(RectNode& node);

} // namespace RectNodeExtension

} // namespace fr
