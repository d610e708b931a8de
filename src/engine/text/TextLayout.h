#pragma once

#include "engine/math/Math.h"
#include "engine/text/Font.h"
#include "engine/text/SymbolGlyphs.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace fr
{

struct TextLayoutSettings
{
    // Font size in layout units: one em.
    float size = 32.0f;
    // Lines break to fit this width; zero or less keeps each paragraph on one line.
    float wrapWidth = 0.0f;
    float lineSpacing = 1.0f;
};

struct LaidOutGlyph
{
    // Null for a symbol drawn as a sprite.
    const Font* font = nullptr;
    std::uint32_t glyph = 0;
    EnSymbol symbol = EnSymbol::None;
    // Pen position in units: x from the start of its line, y of the baseline from the block's top (negative).
    Vec2 pen{0.0f};
    float advance = 0.0f;
};

struct TextLine
{
    int firstGlyph = 0;
    int glyphCount = 0;
    float width = 0.0f;
};

struct TextBlock
{
    std::vector<LaidOutGlyph> glyphs;
    std::vector<TextLine> lines;
    float width = 0.0f;
    float height = 0.0f;
    float lineHeight = 0.0f;
};

// Places the glyphs of text in lines: spaces and the gaps between Japanese characters are break
// points (closing marks never start a line), long words break where they must, '\n' always does.
// Code points the primary font lacks come from the fallback, then from the sprite symbols, then
// show the primary's missing-glyph box.
TextBlock LayoutText(std::u32string_view text, const TextLayoutSettings& settings, const Font& primary,
                     const Font* fallback = nullptr);

} // namespace fr
