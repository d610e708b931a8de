/*
 * Maps six arrow and star code points to generated sprites; None sends LayoutText on to the
 * primary font's glyph 0.
 */
#include "engine/text/SymbolGlyphs.h"

namespace fr
{

EnSymbol SymbolForCodepoint(char32_t codepoint)
{
    switch (codepoint)
    {
    case U'\u2190':
        return EnSymbol::ArrowLeft;
    case U'\u2191':
        return EnSymbol::ArrowUp;
    case U'\u2192':
        return EnSymbol::ArrowRight;
    case U'\u2193':
        return EnSymbol::ArrowDown;
    case U'\u2605':
        return EnSymbol::StarFilled;
    case U'\u2606':
        return EnSymbol::StarOutline;
    default:
        return EnSymbol::None;
    }
}

} // namespace fr
