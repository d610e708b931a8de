/*
 * Packs coverage bitmaps into one texture on shelves: rows filled left to right, as tall as their
 * tallest entry and stacked downwards. GetGlyph answers from a map and, on a miss, rasterises the
 * glyph and calls Add, which enlarges the texture through Grow until the bitmap fits or the
 * maximum size is reached. Only when that fails does GetGlyph evict the glyphs and try once more.
 * Lasting shapes must be added and pinned before the first eviction, because eviction restarts the
 * shelves right below the pinned rows.
 */
#include "engine/text/GlyphAtlas.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace fr
{
namespace
{

// Empty texels around every entry keep filtered sampling from bleeding in a neighbour.
constexpr int Padding = 1;

std::vector<std::uint8_t> ClearPixels(int width, int height)
{
    return std::vector<std::uint8_t>(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);
}

} // namespace

// Shifting the glyph index by 16 bits keeps it clear of pixel sizes below 65536. The font counts
// by its address, so a face must outlive its entries here.
std::size_t GlyphAtlas::GlyphKeyHash::operator()(const GlyphKey& key) const
{
    const std::size_t a = std::hash<const void*>()(key.font);
    const std::size_t b = std::hash<std::uint64_t>()((static_cast<std::uint64_t>(key.glyph) << 16) ^
                                                     static_cast<std::uint64_t>(key.pixelSize));
    return a ^ (b + 0x9e3779b97f4a7c15ull + (a << 6) + (a >> 2));
}

GlyphAtlas::GlyphAtlas(int width, int height, int maximumSize)
    : m_texture(Texture::CreateMask(width, height, ClearPixels(width, height))), m_maximumSize(maximumSize)
{
}

// Doubles the shorter side, or the height when both are equal, up to the maximum: 1024x1024
// becomes 1024x2048, then 2048x2048.
bool GlyphAtlas::Grow()
{
    const int width = m_texture->GetWidth();
    const int height = m_texture->GetHeight();
    if (width >= m_maximumSize && height >= m_maximumSize)
    {
        return false;
    }
    // Texel positions stay: the old pixels are copied into the top-left of the bigger image.
    const int newWidth = height > width ? std::min(width * 2, m_maximumSize) : width;
    const int newHeight = height > width ? height : std::min(height * 2, m_maximumSize);
    std::vector<std::uint8_t> pixels = ClearPixels(newWidth, newHeight);
    const std::vector<std::uint8_t>& old = m_texture->GetPixels();
    // Copied row by row because the stride may change: row r now starts at r * newWidth.
    for (int row = 0; row < height; ++row)
    {
        std::copy_n(old.begin() + static_cast<std::ptrdiff_t>(row * width), width,
                    pixels.begin() + static_cast<std::ptrdiff_t>(row * newWidth));
    }
    m_texture->SetPixels(newWidth, newHeight, std::move(pixels));
    ++m_sizeGeneration;
    return true;
}

void GlyphAtlas::Pin()
{
    // The open shelf counts as pinned over its full height, since an eviction begins a new shelf
    // at this row.
    m_pinnedBottom = m_shelfY + m_shelfHeight;
}

void GlyphAtlas::EvictGlyphs()
{
    Log::Info("text atlas: " + std::to_string(m_glyphs.size()) + " glyphs let go to make room");
    m_glyphs.clear();
    m_shelfX = 0;
    m_shelfY = m_pinnedBottom;
    m_shelfHeight = 0;
    std::vector<std::uint8_t>& pixels = m_texture->EditPixels();
    // Add writes a bitmap but not its padding, so old coverage left here would show around the new
    // entries.
    std::fill(pixels.begin() + static_cast<std::ptrdiff_t>(m_pinnedBottom * m_texture->GetWidth()),
              pixels.end(), std::uint8_t{0});
    m_isEvictedThisFrame = true;
    ++m_glyphEpoch;
    // The size is the same, but whoever watches only this counter must drop its old rectangles
    // too.
    ++m_sizeGeneration;
}

int GlyphAtlas::RasterSize(float pixels)
{
    constexpr float ExactUpTo = 48.0f;
    constexpr float StepsAnOctave = 24.0f;
    if (pixels <= ExactUpTo)
    {
        return std::max(1, static_cast<int>(std::lround(pixels)));
    }
    // For example, 100 pixels lie about 25.4 steps above 48; that rounds to 25 steps, which gives
    // a size of 99.
    const float step = std::round(std::log2(pixels / ExactUpTo) * StepsAnOctave);
    return static_cast<int>(std::lround(ExactUpTo * std::exp2(step / StepsAnOctave)));
}

std::optional<AtlasRect> GlyphAtlas::Add(int width, int height, const std::uint8_t* coverage)
{
    const int paddedWidth = width + Padding * 2;
    const int paddedHeight = height + Padding * 2;
    for (;;)
    {
        // A row too full for this bitmap is closed for good; what is left at its right end stays
        // empty.
        if (m_shelfX + paddedWidth > m_texture->GetWidth())
        {
            m_shelfY += m_shelfHeight;
            m_shelfX = 0;
            m_shelfHeight = 0;
        }
        if (paddedWidth <= m_texture->GetWidth() && m_shelfY + paddedHeight <= m_texture->GetHeight())
        {
            break;
        }
        if (!Grow())
        {
            return std::nullopt;
        }
    }
    // In an empty atlas a 10x12 bitmap takes a 12x14 cell: its rectangle starts at 1, 1 and the
    // next cell at x = 12.
    const AtlasRect rect{m_shelfX + Padding, m_shelfY + Padding, width, height};
    m_shelfX += paddedWidth;
    m_shelfHeight = std::max(m_shelfHeight, paddedHeight);

    // Read after the loop, since Grow may have changed the width.
    const int atlasWidth = m_texture->GetWidth();
    std::vector<std::uint8_t>& pixels = m_texture->EditPixels();
    for (int row = 0; row < height; ++row)
    {
        std::copy_n(coverage + static_cast<std::ptrdiff_t>(row * width), width,
                    pixels.begin() + static_cast<std::ptrdiff_t>((rect.y + row) * atlasWidth + rect.x));
    }
    return rect;
}

// The returned pointer survives later insertions, as unordered_map does not move its elements, but
// not an eviction.
const AtlasGlyph* GlyphAtlas::GetGlyph(const Font& font, std::uint32_t glyph, int pixelSize)
{
    const GlyphKey key{&font, glyph, pixelSize};
    if (auto it = m_glyphs.find(key); it != m_glyphs.end())
    {
        return it->second ? &*it->second : nullptr;
    }
    const GlyphBitmap bitmap = font.Rasterize(glyph, pixelSize);
    if (bitmap.width <= 0 || bitmap.height <= 0)
    {
        // A space: nothing to draw, remembered as such.
        m_glyphs.emplace(key, std::nullopt);
        return nullptr;
    }
    std::optional<AtlasRect> rect = Add(bitmap.width, bitmap.height, bitmap.coverage.data());
    // A second eviction in the same frame would overwrite glyphs already handed out since the
    // first.
    if (!rect && !m_isEvictedThisFrame && !m_glyphs.empty())
    {
        EvictGlyphs();
        rect = Add(bitmap.width, bitmap.height, bitmap.coverage.data());
    }
    if (!rect)
    {
        // Not remembered: a later frame, after letting go of the others, may find room.
        ++m_droppedGlyphCount;
        if (!m_isFullReported)
        {
            m_isFullReported = true;
            Log::Warning("text atlas is full: some glyphs are not drawn");
        }
        return nullptr;
    }
    auto [it, isAdded] = m_glyphs.emplace(key, AtlasGlyph{*rect, bitmap.left, bitmap.top});
    return &*it->second;
}

} // namespace fr
