/*
 * Turns text into lines of positioned glyphs. LayoutText first resolves the characters to font
 * glyphs or symbols with their advances, then walks them, adding up width and remembering the last
 * legal break; endLine copies each finished range into the block with its x positions. Baselines
 * and the block's size follow once the number of lines is known. The block keeps raw Font
 * pointers, so both fonts must outlive it.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>

namespace fr
{
namespace
{

bool IsSpace(char32_t c)
{
    return c == U' ' || c == U'\t' || c == U'\u3000';
}

// Kana, kanji and full-width forms may break between any two characters.
bool IsIdeographic(char32_t c)
{
    return (c >= 0x3040 && c <= 0x30ff) || (c >= 0x3400 && c <= 0x9fff) || (c >= 0xf900 && c <= 0xfaff) ||
           (c >= 0xff00 && c <= 0xffef) || (c >= 0x3000 && c <= 0x303f);
}

// Marks that never begin a line.
bool IsClosing(char32_t c)
{
    static constexpr std::u32string_view Closing =
        U"、。，．・：；？！ー」』）］｝〉》】ぁぃぅぇぉっゃゅょァィゥェォッャュョ,.!?)]}";
    return Closing.find(c) != std::u32string_view::npos;
}

// Marks that never end a line.
bool IsOpening(char32_t c)
{
    static constexpr std::u32string_view Opening = U"「『（［｛〈《【([{";
    return Opening.find(c) != std::u32string_view::npos;
}

struct Item
{
    char32_t codepoint;
    LaidOutGlyph glyph;
};

LaidOutGlyph Resolve(char32_t c, float size, const Font& primary, const Font* fallback)
{
    LaidOutGlyph glyph;
    if (const std::uint32_t index = primary.GetGlyphIndex(c); index != 0)
    {
        glyph.font = &primary;
        glyph.glyph = index;
    }
    else if (fallback != nullptr && fallback->GetGlyphIndex(c) != 0)
    {
        glyph.font = fallback;
        glyph.glyph = fallback->GetGlyphIndex(c);
    }
    else if (const EnSymbol symbol = SymbolForCodepoint(c); symbol != EnSymbol::None)
    {
        glyph.symbol = symbol;
        glyph.advance = size;
        return glyph;
    }
    else
    {
        glyph.font = &primary;
    }
    // GetAdvance is in ems: 0.5 at size 32 moves the pen 16 units. Glyph 0 is measured the same
    // way.
    glyph.advance = glyph.font->GetAdvance(glyph.glyph) * size;
    return glyph;
}

} // namespace

TextBlock LayoutText(std::u32string_view text, const TextLayoutSettings& settings, const Font& primary,
                     const Font* fallback)
{
    TextBlock block;
    block.lineHeight = settings.size * primary.GetLineHeight() * settings.lineSpacing;
    if (text.empty())
    {
        return block;
    }
    std::vector<Item> items;
    items.reserve(text.size());
    for (char32_t c : text)
    {
        // Dropped, so that a carriage return with a line feed makes one line break.
        if (c == U'\r')
        {
            continue;
        }
        // A line feed keeps its place as an item, with an empty glyph that the ranges given to
        // endLine leave out.
        items.push_back({c, c == U'\n' ? LaidOutGlyph{} : Resolve(c, settings.size, primary, fallback)});
    }

    const bool isWrapping = settings.wrapWidth > 0.0f;
    const auto canBreakAfter = [&items](std::size_t i)
    {
        const char32_t c = items[i].codepoint;
        if (i + 1 >= items.size())
        {
            return true;
        }
        const char32_t next = items[i + 1].codepoint;
        // Only the last space of a run allows a break, so the whole run stays on the upper line,
        // where endLine trims it.
        if (IsSpace(c))
        {
            return !IsSpace(next);
        }
        // Tested before the ideographic rule, so that 「あ」 holds together: no break after 「 or
        // before 」.
        if (IsClosing(next) || IsOpening(c))
        {
            return false;
        }
        return IsIdeographic(c) || IsIdeographic(next);
    };
    const auto endLine = [&block, &items](std::size_t begin, std::size_t end)
    {
        // Trailing spaces take no width at a line end.
        std::size_t visibleEnd = end;
        while (visibleEnd > begin && IsSpace(items[visibleEnd - 1].codepoint))
        {
            --visibleEnd;
        }
        TextLine line;
        line.firstGlyph = static_cast<int>(block.glyphs.size());
        float x = 0.0f;
        for (std::size_t i = begin; i < visibleEnd; ++i)
        {
            LaidOutGlyph glyph = items[i].glyph;
            glyph.pen.x = x;
            x += glyph.advance;
            block.glyphs.push_back(glyph);
        }
        line.glyphCount = static_cast<int>(block.glyphs.size()) - line.firstGlyph;
        line.width = x;
        block.lines.push_back(line);
    };

    std::size_t lineStart = 0;
    std::size_t lastBreak = 0;
    float x = 0.0f;
    for (std::size_t i = 0; i < items.size(); ++i)
    {
        if (items[i].codepoint == U'\n')
        {
            endLine(lineStart, i);
            lineStart = lastBreak = i + 1;
            x = 0.0f;
            continue;
        }
        const float advance = items[i].glyph.advance;
        // The test against lineStart gives a line at least one glyph, however narrow the wrap
        // width, and a space may overhang because it would be trimmed. With advances of 10 and a
        // width of 35, "ab cd" overflows at c and breaks after the space, while "abcde" has no
        // legal break and is cut before d.
        if (isWrapping && i > lineStart && x + advance > settings.wrapWidth && !IsSpace(items[i].codepoint))
        {
            const std::size_t breakAt = lastBreak > lineStart ? lastBreak : i;
            endLine(lineStart, breakAt);
            lineStart = breakAt;
            while (lineStart < i && IsSpace(items[lineStart].codepoint))
            {
                ++lineStart;
            }
            lastBreak = lineStart;
            x = 0.0f;
            // Glyphs after the break move down with the new line, so their width is counted again
            // from its start.
            for (std::size_t k = lineStart; k < i; ++k)
            {
                x += items[k].glyph.advance;
            }
        }
        x += advance;
        if (canBreakAfter(i))
        {
            lastBreak = i + 1;
        }
    }
    // Closes the last line even when it is empty: a text of one letter and a line feed gives two
    // lines.
    endLine(lineStart, items.size());

    const float ascent = settings.size * primary.GetAscender();
    for (std::size_t lineIndex = 0; lineIndex < block.lines.size(); ++lineIndex)
    {
        const TextLine& line = block.lines[lineIndex];
        // y points up, so lines descend from zero: an ascent of 8 and a line height of 12 put the
        // baselines at -8, -20 and -32.
        const float baseline = -ascent - static_cast<float>(lineIndex) * block.lineHeight;
        for (int k = 0; k < line.glyphCount; ++k)
        {
            block.glyphs[static_cast<std::size_t>(line.firstGlyph + k)].pen.y = baseline;
        }
        block.width = std::max(block.width, line.width);
    }
    block.height = static_cast<float>(block.lines.size()) * block.lineHeight;
    return block;
}

} // namespace fr
