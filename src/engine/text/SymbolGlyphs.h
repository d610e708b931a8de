#pragma once

namespace fr
{

// Symbols the game's font lacks (arrows, stars) that the toolkit draws as generated sprites when
// they appear in a text. They take one em of width, like a full-width character.
enum class EnSymbol
{
    None,
    ArrowLeft,
    ArrowUp,
    ArrowRight,
    ArrowDown,
    StarFilled,
    StarOutline,
    Max,
};

EnSymbol SymbolForCodepoint(char32_t codepoint);

} // namespace fr
