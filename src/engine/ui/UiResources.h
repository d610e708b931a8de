#pragma once

#include "engine/text/GlyphAtlas.h"
#include "engine/text/SymbolGlyphs.h"
#include "engine/ui/Sprite.h"

namespace fr
{

// The toolkit's shared atlas and the shapes it generates into it: a white block for plain
// rectangles, a rounded shape for rounded rectangles, pills and dots, and the symbols the font
// lacks. Everything drawn from here shares one texture with the text, so it batches.
class UiResources
{
public:
    // Radius in texels of the rounded sprite's corners (its borders).
    static constexpr int RoundedRadius = 32;

    static UiResources& Get();

    GlyphAtlas& GetAtlas() { return m_atlas; }
    const Sprite& GetWhite() const { return m_white; }
    const Sprite& GetRounded() const { return m_rounded; }
    const Sprite& GetSymbol(EnSymbol symbol) const;

private:
    UiResources();
    Sprite AddShape(int size, const std::vector<std::uint8_t>& coverage, Vec4 border = Vec4(0.0f));

    GlyphAtlas m_atlas;
    Sprite m_white;
    Sprite m_rounded;
    Sprite m_symbols[static_cast<int>(EnSymbol::Max)];
};

} // namespace fr
