#pragma once

#include "engine/render/Texture.h"
#include "engine/text/Font.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>

namespace fr
{

// A rectangle of texels in an atlas, rows counted from the top (the first row of the pixels).
struct AtlasRect
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

struct AtlasGlyph
{
    AtlasRect rect;
    // Bitmap placement against the pen on the baseline, in pixels, y up.
    int left = 0;
    int top = 0;
};

// One mask texture (a coverage byte a texel) that holds rasterised glyphs and the
// toolkit's generated shapes, so that text and plain widgets share a texture and batch together.
// It grows when full; users keep texel rectangles and divide by the current size when drawing.
class GlyphAtlas
{
public:
    explicit GlyphAtlas(int width = 1024, int height = 1024, int maximumSize = 4096);

    const std::shared_ptr<Texture>& GetTexture() const { return m_texture; }
    int GetWidth() const { return m_texture->GetWidth(); }
    int GetHeight() const { return m_texture->GetHeight(); }
    // Moves whenever the size changes, which changes every texture coordinate.
    int GetSizeGeneration() const { return m_sizeGeneration; }

    // Packs a coverage bitmap (rows top to bottom); empty when the atlas cannot grow further.
    std::optional<AtlasRect> Add(int width, int height, const std::uint8_t* coverage);
    // The glyph rasterised at pixelSize, added on first use; null when it has no pixels or
    // there is no room.
    const AtlasGlyph* GetGlyph(const Font& font, std::uint32_t glyph, int pixelSize);

private:
    bool Grow();

    std::shared_ptr<Texture> m_texture;
    int m_maximumSize;
    int m_shelfX = 0;
    int m_shelfY = 0;
    int m_shelfHeight = 0;
    int m_sizeGeneration = 0;
    bool m_isFullReported = false;
    struct GlyphKey
    {
        const Font* font;
        std::uint32_t glyph;
        int pixelSize;
        bool operator==(const GlyphKey&) const = default;
    };
    struct GlyphKeyHash
    {
        std::size_t operator()(const GlyphKey& key) const;
    };
    std::unordered_map<GlyphKey, std::optional<AtlasGlyph>, GlyphKeyHash> m_glyphs;
};

} // namespace fr
