#pragma once

#include "engine/math/Math.h"
#include "engine/render/DrawList2D.h"
#include "engine/render/RenderStats.h"

namespace fr
{

// The F3 panel: frame time, draw calls, triangles and the render scale in a small built-in pixel font at the
// top-left corner, so it works before (and without) any UI font is loaded.
void BuildStatsOverlay(const RenderStats& stats, Vec2 pixelSize, DrawList2D& out);

} // namespace fr
