#pragma once

#include "engine/math/Math.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace fr
{

// Screen-space geometry that the UI toolkit hands to the renderer after the 3D pass: pixels with
// the origin at the bottom-left, drawn in command order with alpha blending, no depth test.
struct Vertex2D
{
    Vec2 position;
    Vec2 uv;
    Color4 color;
};

struct DrawCommand2D
{
    // Null draws untextured (white) quads tinted by the vertex colour.
    std::shared_ptr<const Texture> texture;
    std::uint32_t indexOffset = 0;
    std::uint32_t indexCount = 0;
    // Pixels; a zero width means no clipping.
    Rect2 clip;
    // Text atlases keep coverage in the alpha channel only.
    bool isAlphaMask = false;
};

struct DrawList2D
{
    std::vector<Vertex2D> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<DrawCommand2D> commands;

    void Clear()
    {
        vertices.clear();
        indices.clear();
        commands.clear();
    }
};

} // namespace fr
