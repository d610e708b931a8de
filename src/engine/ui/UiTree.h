#pragma once

#include "engine/math/Math.h"

#include <functional>

namespace fr
{

class Canvas;
class RectNode;

// Walks the active rectangles a canvas draws, in drawing order (parents before children, children
// in order), with each one's mapping to screen pixels and the clip of the masks above it. The
// subtrees of nested canvases are theirs, not the walker's.
struct UiTreeVisit
{
    RectNode& rect;
    // Screen pixels from the rectangle's own units.
    const Mat4& screenFromLocal;
    // The clip in pixels, when a mask is above.
    const Rect2* clip;
};

void WalkCanvas(Canvas& canvas, const std::function<void(const UiTreeVisit&)>& visit);

// The overlap of two rectangles; empty (zero size) when they do not overlap.
Rect2 Intersect(const Rect2& a, const Rect2& b);
// The screen-aligned bounds of a rectangle mapped by m.
Rect2 MapBounds(const Mat4& m, const Rect2& rect);

} // namespace fr
