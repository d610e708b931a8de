/*
 * Opens scalable fonts through FreeType and answers what text layout and drawing need: glyph
 * indexes, advances and coverage bitmaps. Metrics and advances are kept as fractions of the em, so
 * they hold for any pixel size, while Rasterize works at one size at a time. Indexes and advances
 * are cached on first use; bitmaps are rendered anew on each call.
 */
#include "engine/text/Font.h"

#include "engine/core/Log.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

namespace fr
{
namespace
{

// One library for the process; the game draws text from the main thread only.
FT_Library Library()
{
    // The initializer runs once, so a failed start is logged once and leaves null for good; each
    // later Load then returns null.
    static FT_Library library = []
    {
        FT_Library created = nullptr;
        if (FT_Init_FreeType(&created) != 0)
        {
            Log::Error("FreeType could not start: no text will be drawn");
            return static_cast<FT_Library>(nullptr);
        }
        return created;
    }();
    return library;
}

} // namespace

struct Font::Face
{
    FT_Face face = nullptr;
    // The size last set on the face, which lets Rasterize skip setting it again; 0 means none yet.
    int pixelSize = 0;
    ~Face()
    {
        if (face != nullptr)
        {
            FT_Done_Face(face);
        }
    }
};

Font::Font(std::string path, std::unique_ptr<Face> face) : m_path(std::move(path)), m_face(std::move(face))
{
    const FT_Face ft = m_face->face;
    const float unitsPerEm = ft->units_per_EM > 0 ? static_cast<float>(ft->units_per_EM) : 1000.0f;
    // Font units become em fractions: an ascender of 1536 at 2048 units per em is 0.75.
    m_ascender = static_cast<float>(ft->ascender) / unitsPerEm;
    m_descender = static_cast<float>(ft->descender) / unitsPerEm;
    m_lineHeight = static_cast<float>(ft->height) / unitsPerEm;
    if (m_lineHeight <= 0.0f)
    {
        // The descender is normally negative, so 0.75 and -0.25 give a line height of 1.
        m_lineHeight = m_ascender - m_descender;
    }
}

// Must stay in this source file, where Face is a complete type that the unique_ptr can delete.
Font::~Font() = default;

std::shared_ptr<Font> Font::Load(const std::string& path)
{
    FT_Library library = Library();
    if (library == nullptr)
    {
        return nullptr;
    }
    auto face = std::make_unique<Face>();
    if (const FT_Error error = FT_New_Face(library, path.c_str(), 0, &face->face); error != 0)
    {
        // Leaves nothing for the Face destructor to close after a failed open.
        face->face = nullptr;
        Log::Error("font " + path + " cannot be opened (FreeType error " + std::to_string(error) + ")");
        return nullptr;
    }
    // Em-based metrics have meaning for scalable faces only. On this return the unique_ptr closes
    // the face.
    if ((face->face->face_flags & FT_FACE_FLAG_SCALABLE) == 0)
    {
        Log::Error("font " + path + " is not a scalable font");
        return nullptr;
    }
    return std::shared_ptr<Font>(new Font(path, std::move(face)));
}

std::uint32_t Font::GetGlyphIndex(char32_t codepoint) const
{
    if (const auto it = m_glyphIndexes.find(codepoint); it != m_glyphIndexes.end())
    {
        return it->second;
    }
    // FreeType returns 0 for a character the font lacks, and that answer is cached like any other.
    const auto glyph = static_cast<std::uint32_t>(FT_Get_Char_Index(m_face->face, codepoint));
    m_glyphIndexes.emplace(codepoint, glyph);
    return glyph;
}

float Font::GetAdvance(std::uint32_t glyph) const
{
    if (const auto it = m_advances.find(glyph); it != m_advances.end())
    {
        return it->second;
    }
    FT_Fixed advance = 0;
    float advanceEm = 0.0f;
    // Unscaled advances come in font units: 1024 of 2048 is 0.5 em, or 16 pixels at size 32. On
    // failure 0 is cached, so the glyph is not tried again.
    if (FT_Get_Advance(m_face->face, glyph, FT_LOAD_NO_SCALE, &advance) == 0)
    {
        advanceEm = static_cast<float>(advance) / static_cast<float>(m_face->face->units_per_EM);
    }
    m_advances.emplace(glyph, advanceEm);
    return advanceEm;
}

GlyphBitmap Font::Rasterize(std::uint32_t glyph, int pixelSize) const
{
    GlyphBitmap bitmap;
    const FT_Face ft = m_face->face;
    if (m_face->pixelSize != pixelSize)
    {
        if (FT_Set_Pixel_Sizes(ft, 0, static_cast<FT_UInt>(pixelSize)) != 0)
        {
            return bitmap;
        }
        // Recorded after success only, so a refused size is tried again on the next call.
        m_face->pixelSize = pixelSize;
    }
    if (FT_Load_Glyph(ft, glyph, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0)
    {
        return bitmap;
    }
    const FT_Bitmap& source = ft->glyph->bitmap;
    bitmap.width = static_cast<int>(source.width);
    bitmap.height = static_cast<int>(source.rows);
    bitmap.left = ft->glyph->bitmap_left;
    bitmap.top = ft->glyph->bitmap_top;
    // Pixels are copied out because the next glyph load reuses the slot. A blank glyph such as a
    // space has no pixels, and the loops do nothing.
    bitmap.coverage.resize(static_cast<std::size_t>(bitmap.width * bitmap.height));
    for (int row = 0; row < bitmap.height; ++row)
    {
        // Rows are pitch bytes apart, which may exceed the width or be negative, hence the signed
        // offset; the copy is packed without gaps.
        const unsigned char* line = source.buffer + static_cast<std::ptrdiff_t>(row) * source.pitch;
        for (int column = 0; column < bitmap.width; ++column)
        {
            std::uint8_t value = 0;
            if (source.pixel_mode == FT_PIXEL_MODE_MONO)
            {
                // Eight pixels share a byte, leftmost in the high bit: column 10 is byte 1, mask
                // 0x20. Bits widen to 0 or 255 to match gray coverage.
                value = (line[column / 8] & (0x80 >> (column % 8))) != 0 ? 255 : 0;
            }
            else
            {
                value = line[column];
            }
            bitmap.coverage[static_cast<std::size_t>(row * bitmap.width + column)] = value;
        }
    }
    return bitmap;
}

} // namespace fr
