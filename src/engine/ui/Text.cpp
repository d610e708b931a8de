/*
 * Turns a string into positioned glyphs and then into textured quads in the rectangle's own units.
 * Layout is lazy: setters mark caches stale, and GetBlock rebuilds one of two cached layouts,
 * wrapped or unwrapped, when it is next asked for. Preferred sizes and BuildMesh both read through
 * GetBlock, so measuring and drawing use the same lines. Alignment and shrinking are applied only
 * in BuildMesh, which is why their setters leave the layouts alone. BuildMesh also notes the font
 * and glyph epoch it used, for IsMeshOutdated to compare with the current ones.
 */
#include "engine/ui/Text.h"

#include "engine/text/FontLibrary.h"
#include "engine/text/Utf8.h"
#include "engine/ui/RectNode.h"
#include "engine/ui/UiResources.h"

#include <algorithm>
#include <cmath>

namespace fr
{

// The layout caches and mesh bookkeeping keep their defaults, so the copy starts dirty and lays
// itself out on first use; the codepoints are copied to save decoding again.
Text::Text(const Text& other)
    : Graphic(other), LayoutSource(other), m_text(other.m_text), m_fontSize(other.m_fontSize),
      m_alignment(other.m_alignment), m_isWrapping(other.m_isWrapping),
      m_isShrinkingToFit(other.m_isShrinkingToFit), m_lineSpacing(other.m_lineSpacing),
      m_isBold(other.m_isBold), m_font(other.m_font), m_codepoints(other.m_codepoints)
{
}

void Text::Changed()
{
    m_isBlockDirty = true;
    m_isUnwrappedDirty = true;
    SetIsMeshDirty();
}

void Text::SetText(std::string text)
{
    // Setting the same string again costs no decoding, layout or mesh.
    if (text == m_text)
    {
        return;
    }
    m_text = std::move(text);
    // Layout reads only the codepoints, so they must be refreshed whenever m_text changes.
    m_codepoints = DecodeUtf8(m_text);
    Changed();
}

void Text::SetFontSize(float size)
{
    m_fontSize = std::max(size, 0.0f);
    Changed();
}

void Text::SetAlignment(EnAlignment alignment)
{
    m_alignment = alignment;
    SetIsMeshDirty();
}

void Text::SetIsWrapping(bool isWrapping)
{
    m_isWrapping = isWrapping;
    Changed();
}

void Text::SetIsShrinkingToFit(bool isShrinking)
{
    m_isShrinkingToFit = isShrinking;
    SetIsMeshDirty();
}

void Text::SetLineSpacing(float spacing)
{
    m_lineSpacing = spacing;
    Changed();
}

void Text::SetIsBold(bool isBold)
{
    m_isBold = isBold;
    Changed();
}

void Text::SetFont(std::shared_ptr<Font> font)
{
    m_font = std::move(font);
    Changed();
}

const Font* Text::GetFont() const
{
    // An explicit font wins over the bold flag, which only picks between the library's own faces.
    if (m_font)
    {
        return m_font.get();
    }
    return FontLibrary::Get()
        .GetFont(m_isBold ? FontLibrary::EnWeight::Bold : FontLibrary::EnWeight::Regular)
        .get();
}

const TextBlock& Text::GetBlock(float wrapWidth) const
{
    const Font* font = GetFont();
    TextBlock& block = wrapWidth > 0.0f ? m_block : m_unwrapped;
    // A reference, not a copy: the checks below may still set the flag before it is tested.
    bool& isDirty = wrapWidth > 0.0f ? m_isBlockDirty : m_isUnwrappedDirty;
    // No setter runs when the library returns another default face, so the font is compared on
    // every request and both layouts go stale together.
    if (font != m_blockFont)
    {
        m_isBlockDirty = true;
        m_isUnwrappedDirty = true;
        m_blockFont = font;
    }
    if (wrapWidth > 0.0f && wrapWidth != m_blockWidth)
    {
        m_isBlockDirty = true;
    }
    if (isDirty)
    {
        isDirty = false;
        if (wrapWidth > 0.0f)
        {
            m_blockWidth = wrapWidth;
        }
        if (font == nullptr)
        {
            block = TextBlock{};
        }
        else
        {
            TextLayoutSettings settings;
            settings.size = m_fontSize;
            settings.wrapWidth = wrapWidth;
            settings.lineSpacing = m_lineSpacing;
            block = LayoutText(m_codepoints, settings, *font, FontLibrary::Get().GetFallback().get());
        }
    }
    return block;
}

float Text::GetCurrentWrapWidth() const
{
    if (!m_isWrapping)
    {
        return 0.0f;
    }
    // Layout reads sizes between passes: the rectangle is the text's own, never shared.
    RectNode& rect = const_cast<Text*>(this)->GetRectNode();
    // The floor keeps a collapsed rectangle wrapping: a width of 0 would select the unwrapped
    // layout in GetBlock.
    return std::max(rect.GetWidth(), 0.001f);
}

float Text::GetPreferredWidth() const
{
    return GetBlock(0.0f).width;
}

float Text::GetPreferredHeight() const
{
    // With wrapping on, the height depends on the rectangle's current width, so set the width
    // before asking for it.
    return GetBlock(GetCurrentWrapWidth()).height;
}

const TextBlock& Text::GetLayout()
{
    return GetBlock(GetCurrentWrapWidth());
}

bool Text::IsMeshOutdated() const
{
    return GetFont() != m_meshFont || UiResources::Get().GetAtlas().GetGlyphEpoch() != m_meshGlyphEpoch;
}

void Text::BuildMesh(UiMesh& mesh, const Rect2& rect, float pixelScale)
{
    GlyphAtlas& atlas = UiResources::Get().GetAtlas();
    mesh.texture = atlas.GetTexture();
    mesh.isAlphaMask = true;
    mesh.isPixelSnapped = true;
    const Font* font = GetFont();
    m_meshFont = font;
    // Recorded before the early return, so an empty mesh does not keep counting as outdated, and
    // before the glyph lookups, so an epoch change during them does mark this mesh outdated.
    m_meshGlyphEpoch = atlas.GetGlyphEpoch();
    if (font == nullptr || m_fontSize <= 0.0f)
    {
        return;
    }
    const TextBlock& block = GetBlock(m_isWrapping ? std::max(rect.width, 0.001f) : 0.0f);
    // Laid out at the full size; a shrunk line is the same layout drawn smaller.
    const float fit = m_isShrinkingToFit && block.width > rect.width && rect.width > 0.0f
                          ? std::max(rect.width / block.width, c_SmallestFit)
                          : 1.0f;
    // With shrinking on, a 400-unit block in a 300-unit rectangle gets fit 0.75; a 1000-unit one
    // would need 0.3 but is held at 0.5 and runs over.
    const float fontSize = m_fontSize * fit;
    const float blockHeight = block.height * fit;
    // Relies on the order of EnAlignment, three columns to a row: MiddleRight is 5, giving column
    // 2 (right) and row 1 (middle).
    const int column = static_cast<int>(m_alignment) % 3;
    const int row = static_cast<int>(m_alignment) / 3;
    float top = rect.YMax();
    if (row == 1)
    {
        top = rect.y + rect.height * 0.5f + blockHeight * 0.5f;
    }
    else if (row == 2)
    {
        top = rect.y + blockHeight;
    }

    const int pixelSize = GlyphAtlas::RasterSize(fontSize * pixelScale);
    // Taken from the size actually rasterised, so rounding in RasterSize does not change how large
    // the text is drawn.
    const float unitsPerPixel = fontSize / static_cast<float>(pixelSize);
    for (const TextLine& line : block.lines)
    {
        const float lineWidth = line.width * fit;
        float left = rect.x;
        if (column == 1)
        {
            left = rect.x + (rect.width - lineWidth) * 0.5f;
        }
        else if (column == 2)
        {
            left = rect.XMax() - lineWidth;
        }
        for (int k = 0; k < line.glyphCount; ++k)
        {
            const LaidOutGlyph& glyph = block.glyphs[static_cast<std::size_t>(line.firstGlyph + k)];
            const Vec2 pen = Vec2{left, top} + glyph.pen * fit;
            if (glyph.symbol != EnSymbol::None)
            {
                const Sprite& sprite = UiResources::Get().GetSymbol(glyph.symbol);
                const float side = fontSize * 0.9f;
                const Vec2 minimum{pen.x + fontSize * 0.05f, pen.y + font->GetDescender() * fontSize * 0.6f};
                const Vec2 texel{static_cast<float>(sprite.rect.x), static_cast<float>(sprite.rect.y)};
                mesh.AddQuad(minimum, minimum + Vec2(side), texel,
                             texel + Vec2(static_cast<float>(sprite.rect.width),
                                          static_cast<float>(sprite.rect.height)));
                continue;
            }
            const AtlasGlyph* entry = atlas.GetGlyph(*glyph.font, glyph.glyph, pixelSize);
            if (entry == nullptr)
            {
                // Only the drawing is skipped; later glyphs keep their places because their pens
                // come from the layout.
                continue;
            }
            // At 2 units per pixel, a pen at (100, 50) and an entry with left 1, top 15 and size
            // 10x14 give a top left of (102, 80) and a quad from (102, 52) to (122, 80).
            const Vec2 topLeft{pen.x + static_cast<float>(entry->left) * unitsPerPixel,
                               pen.y + static_cast<float>(entry->top) * unitsPerPixel};
            const Vec2 size{static_cast<float>(entry->rect.width) * unitsPerPixel,
                            static_cast<float>(entry->rect.height) * unitsPerPixel};
            const Vec2 texel{static_cast<float>(entry->rect.x), static_cast<float>(entry->rect.y)};
            mesh.AddQuad(
                {topLeft.x, topLeft.y - size.y}, {topLeft.x + size.x, topLeft.y}, texel,
                texel + Vec2(static_cast<float>(entry->rect.width), static_cast<float>(entry->rect.height)));
        }
    }
}

} // namespace fr
