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
// At its largest size a full atlas lets go of every glyph (never of the pinned shapes) and fills
// again with the glyphs asked for from then on, at most once a frame, so that the text on screen
// is always drawn however many sizes and glyphs a long session shows.
class GlyphAtlas
{
public:
    explicit GlyphAtlas(int width = 1024, int height = 1024, int maximumSize = 4096);

    const std::shared_ptr<Texture>& GetTexture() const { return m_texture; }
    int GetWidth() const { return m_texture->GetWidth(); }
    int GetHeight() const { return m_texture->GetHeight(); }
    // Moves whenever the size changes, which changes every texture coordinate, and when glyphs
    // are let go: what was built from the atlas since must be built again.
    int GetSizeGeneration() const { return m_sizeGeneration; }
    // Moves when the glyphs are let go: a glyph's texels from before are someone else's now.
    int GetGlyphEpoch() const { return m_glyphEpoch; }

    // Packs a coverage bitmap (rows top to bottom); empty when the atlas cannot grow further.
    std::optional<AtlasRect> Add(int width, int height, const std::uint8_t* coverage);
    // Everything added so far stays for good: the shapes every frame draws.
    void Pin();
    // A new frame may let go of the glyphs once more.
    void BeginFrame() { m_isEvictedThisFrame = false; }
    // The glyph rasterised at pixelSize, added on first use; null when it has no pixels or
    // there is no room even after letting go of the other glyphs.
    const AtlasGlyph* GetGlyph(const Font& font, std::uint32_t glyph, int pixelSize);
    // The size to rasterise text of that many pixels at: exact up to 48 pixels, then in steps of
    // about 3 %, so that a scale animation does not add a copy of its glyphs every frame.
    static int RasterSize(float pixels);
    // Glyphs asked for and not drawn for want of room; 0 in a healthy session.
    int GetDroppedGlyphCount() const { return m_droppedGlyphCount; }

private:
    bool Grow();
    void EvictGlyphs();

    std::shared_ptr<Texture> m_texture;
    int m_maximumSize;
    int m_shelfX = 0;
    int m_shelfY = 0;
    int m_shelfHeight = 0;
    int m_sizeGeneration = 0;
    int m_glyphEpoch = 0;
    // The first row free of pinned entries.
    int m_pinnedBottom = 0;
    bool m_isEvictedThisFrame = false;
    int m_droppedGlyphCount = 0;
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
