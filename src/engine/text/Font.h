#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace fr
{

// Coverage of one glyph rasterised at a pixel size; rows run top to bottom.
struct GlyphBitmap
{
    int width = 0;
    int height = 0;
    // Offset of the bitmap's top-left corner from the pen position on the baseline, y up.
    int left = 0;
    int top = 0;
    std::vector<std::uint8_t> coverage;
};

// A font face. Metrics are in ems (fractions of the font size), so that layout does not depend on
// the pixel size a glyph is later drawn at.
class Font
{
public:
    // Null, with a logged reason, when the file is missing or not a font.
    static std::shared_ptr<Font> Load(const std::string& path);

    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;
    ~Font();

    const std::string& GetPath() const { return m_path; }
    float GetAscender() const { return m_ascender; }
    float GetDescender() const { return m_descender; }
    float GetLineHeight() const { return m_lineHeight; }

    // 0 when the font has no glyph for the code point.
    std::uint32_t GetGlyphIndex(char32_t codepoint) const;
    float GetAdvance(std::uint32_t glyph) const;
    GlyphBitmap Rasterize(std::uint32_t glyph, int pixelSize) const;

private:
    struct Face;
    Font(std::string path, std::unique_ptr<Face> face);

    std::string m_path;
    std::unique_ptr<Face> m_face;
    float m_ascender = 0.0f;
    float m_descender = 0.0f;
    float m_lineHeight = 0.0f;
    mutable std::unordered_map<char32_t, std::uint32_t> m_glyphIndexes;
    mutable std::unordered_map<std::uint32_t, float> m_advances;
};

} // namespace fr
