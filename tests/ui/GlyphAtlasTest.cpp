#include "engine/text/GlyphAtlas.h"

#include "engine/text/FontLibrary.h"

#include <gtest/gtest.h>
#include <set>

namespace fr
{
namespace
{

// The coverage of the atlas at an entry, row by row.
std::vector<std::uint8_t> PixelsAt(const GlyphAtlas& atlas, const AtlasRect& rect)
{
    const std::vector<std::uint8_t>& pixels = atlas.GetTexture()->GetPixels();
    std::vector<std::uint8_t> read;
    for (int row = 0; row < rect.height; ++row)
    {
        const auto start =
            pixels.begin() + static_cast<std::ptrdiff_t>((rect.y + row) * atlas.GetWidth() + rect.x);
        read.insert(read.end(), start, start + rect.width);
    }
    return read;
}

// A small atlas at its largest size from the start, with a pinned shape, as the toolkit has.
struct SmallAtlas
{
    SmallAtlas() : atlas(128, 128, 128)
    {
        shape = *atlas.Add(8, 8, shapePixels.data());
        atlas.Pin();
        font = FontLibrary::Get().GetFont();
    }

    GlyphAtlas atlas;
    std::vector<std::uint8_t> shapePixels = std::vector<std::uint8_t>(64, 200);
    AtlasRect shape;
    std::shared_ptr<Font> font;
};

TEST(GlyphAtlasTest, AFullAtlasLetsGoOfItsGlyphsAndDrawsTheNewOne)
{
    SmallAtlas small;
    ASSERT_NE(small.font, nullptr);
    const Font& font = *small.font;
    const std::uint32_t glyph = font.GetGlyphIndex(U'W');
    // Sizes until the atlas is full once: every glyph asked for is drawn, the shape stays.
    int size = 10;
    small.atlas.BeginFrame();
    while (small.atlas.GetGlyphEpoch() == 0 && size < 60)
    {
        ASSERT_NE(small.atlas.GetGlyph(font, glyph, size), nullptr) << size;
        ++size;
    }
    ASSERT_EQ(small.atlas.GetGlyphEpoch(), 1) << "the atlas never filled";
    EXPECT_EQ(small.atlas.GetDroppedGlyphCount(), 0);
    EXPECT_EQ(PixelsAt(small.atlas, small.shape), small.shapePixels) << "the pinned shape is kept";
    const int lastSize = size - 1;
    const AtlasGlyph* kept = small.atlas.GetGlyph(font, glyph, lastSize);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(PixelsAt(small.atlas, kept->rect), font.Rasterize(glyph, lastSize).coverage)
        << "the glyph added after letting go is whole";

    // Once a frame: in the same frame a second overflow drops the glyph rather than the ones
    // already drawn; the next frame makes room again.
    while (small.atlas.GetDroppedGlyphCount() == 0 && size < 200)
    {
        small.atlas.GetGlyph(font, glyph, size++);
    }
    EXPECT_EQ(small.atlas.GetGlyphEpoch(), 1);
    EXPECT_EQ(small.atlas.GetDroppedGlyphCount(), 1);
    small.atlas.BeginFrame();
    EXPECT_NE(small.atlas.GetGlyph(font, glyph, size - 1), nullptr);
    EXPECT_EQ(small.atlas.GetGlyphEpoch(), 2);
}

TEST(GlyphAtlasTest, LargeTextIsRasterisedAtAFewSizesSmallTextAtItsOwn)
{
    for (int pixels = 1; pixels <= 48; ++pixels)
    {
        EXPECT_EQ(GlyphAtlas::RasterSize(static_cast<float>(pixels)), pixels);
    }
    // A label of 60 points at three pixels a point, pulsing by 10 % in 60 frames.
    std::set<int> sizes;
    for (int frame = 0; frame <= 60; ++frame)
    {
        const float pixels = 180.0f * (1.0f + 0.1f * static_cast<float>(frame) / 60.0f);
        const int size = GlyphAtlas::RasterSize(pixels);
        sizes.insert(size);
        EXPECT_NEAR(static_cast<float>(size) / pixels, 1.0f, 0.02f) << pixels;
    }
    EXPECT_LE(sizes.size(), 5u);
}

} // namespace
} // namespace fr
