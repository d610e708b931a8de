#pragma once

#include "engine/render/DrawList2D.h"
#include "engine/ui/Sprite.h"

#include <memory>
#include <vector>

namespace fr
{

// The quads of one widget in its own rectangle's units, built once and re-placed every frame.
// Texture coordinates are texels, divided by the texture's size when drawn, so that a growing
// atlas keeps them valid.
struct UiMesh
{
    std::shared_ptr<const Texture> texture;
    bool isAlphaMask = false;
    // Each quad lands on whole pixels (glyphs rasterised for the screen stay sharp).
    bool isPixelSnapped = false;
    // Four vertices a quad: bottom-left, top-left, top-right, bottom-right.
    std::vector<Vertex2D> vertices;
    // What the quads cover, in the same units; text may reach past its rectangle.
    Vec2 boundsMin{0.0f};
    Vec2 boundsMax{0.0f};

    void Clear()
    {
        vertices.clear();
        boundsMin = boundsMax = Vec2(0.0f);
    }
    // A quad over [minimum, maximum] showing the texel rectangle (x, y from the top, width, height).
    void AddQuad(Vec2 minimum, Vec2 maximum, Vec2 texelMin, Vec2 texelMax, const Color4& color = {});
};

} // namespace fr
