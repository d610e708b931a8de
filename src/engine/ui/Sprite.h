#pragma once

#include "engine/math/Math.h"
#include "engine/render/Texture.h"
#include "engine/text/GlyphAtlas.h"

#include <memory>

namespace fr
{

// A region of a texture for an image: texel rectangle (rows from the top of the pixels) and, for
// sliced drawing, the borders that keep their size (left, bottom, right, top in texels).
struct Sprite
{
    std::shared_ptr<const Texture> texture;
    AtlasRect rect;
    Vec4 border{0.0f};
    // Coverage-only textures such as the toolkit's own atlas.
    bool isAlphaMask = false;

    bool IsValid() const { return texture != nullptr && rect.width > 0 && rect.height > 0; }
    // The whole of a texture.
    static Sprite FromTexture(std::shared_ptr<const Texture> texture, Vec4 border = Vec4(0.0f));
};

} // namespace fr
