/*
 * Turns one frame's statistics into a draw list of two commands: an untextured dark backdrop, then
 * lines of text as textured quads. BuildStatsOverlay formats the numbers, looks each character up
 * with GlyphIndex and takes that glyph's pixels from FontAtlas. The index found in the Glyphs
 * table is also the glyph's cell number in the atlas, so both sides must use the same table and
 * cell layout. The atlas is the one piece of state kept between calls; everything else is rebuilt
 * in the caller's list.
 */
#include "engine/render/StatsOverlay.h"

#include "engine/core/StringFormat.h"

#include <array>
#include <iterator>
#include <memory>
#include <string>

namespace fr
{
namespace
{

constexpr int GlyphWidth = 5;
constexpr int GlyphHeight = 7;

struct Glyph
{
    char character;
    // Rows run from top to bottom and '#' marks a lit pixel. The atlas builder reads GlyphWidth
    // characters from each string, so none may be shorter.
    std::array<const char*, GlyphHeight> rows;
};

// Only what the panel writes.
constexpr Glyph Glyphs[] = {
    {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'3', {"####.", "....#", "....#", ".###.", "....#", "....#", "####."}},
    {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {'6', {".###.", "#....", "#....", "####.", "#...#", "#...#", ".###."}},
    {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {'9', {".###.", "#...#", "#...#", ".####", "....#", "....#", ".###."}},
    {'.', {".....", ".....", ".....", ".....", ".....", ".##..", ".##.."}},
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'C', {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."}},
    {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
    {'I', {".###.", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#"}},
    {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
};
// Taken from the table, so a new entry widens the atlas and shifts the texture coordinates with no
// other change.
constexpr int GlyphCount = static_cast<int>(sizeof(Glyphs) / sizeof(Glyphs[0]));
// One glyph per cell with a clear pixel around it, so linear filtering never bleeds.
constexpr int Cell = 8;

const std::shared_ptr<const Texture>& FontAtlas()
{
    // Built on the first call and then shared, so later frames hand out the same texture object.
    static const std::shared_ptr<const Texture> atlas = []
    {
        const int width = Cell * GlyphCount;
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width * Cell * 4), 0);
        for (int g = 0; g < GlyphCount; ++g)
        {
            for (int y = 0; y < GlyphHeight; ++y)
            {
                for (int x = 0; x < GlyphWidth; ++x)
                {
                    if (Glyphs[g].rows[static_cast<std::size_t>(y)][x] == '#')
                    {
                        // The +1 terms step over the clear border, and 4 is the bytes per texel.
                        // For '1' (g = 1), the lit pixel at x = 2 in row 0 of the 208-wide atlas
                        // gives (208 + 8 + 2 + 1) * 4 = 876.
                        const std::size_t at =
                            static_cast<std::size_t>((y + 1) * width + g * Cell + x + 1) * 4;
                        pixels[at] = pixels[at + 1] = pixels[at + 2] = pixels[at + 3] = 255;
                    }
                }
            }
        }
        return std::make_shared<const Texture>(width, Cell, std::move(pixels), Texture::EnFilter::Nearest);
    }();
    return atlas;
}

// Returns -1 for a character with no glyph, such as the space; the caller then leaves a gap.
int GlyphIndex(char character)
{
    for (int g = 0; g < GlyphCount; ++g)
    {
        if (Glyphs[g].character == character)
        {
            return g;
        }
    }
    return -1;
}

void AddRect(DrawList2D& out, Vec2 min, Vec2 max, Vec2 uvMin, Vec2 uvMax, const Color4& color)
{
    const auto base = static_cast<std::uint32_t>(out.vertices.size());
    // Screen y grows upwards while atlas rows run downwards, so the bottom corners take uvMax.y.
    // Swapping them would turn the text upside down.
    out.vertices.push_back({{min.x, min.y}, {uvMin.x, uvMax.y}, color});
    out.vertices.push_back({{max.x, min.y}, {uvMax.x, uvMax.y}, color});
    out.vertices.push_back({{max.x, max.y}, {uvMax.x, uvMin.y}, color});
    out.vertices.push_back({{min.x, max.y}, {uvMin.x, uvMin.y}, color});
    out.indices.insert(out.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

} // namespace

void BuildStatsOverlay(const RenderStats& stats, Vec2 pixelSize, DrawList2D& out)
{
    // A frame time of zero shows 0 FPS instead of dividing by zero; 20 ms gives 50.
    const float fps = stats.frameMilliseconds > 0.0f ? 1000.0f / stats.frameMilliseconds : 0.0f;
    const std::string lines[] = {
        Format("FRAME {0:0.0} MS  {1:0} FPS", stats.frameMilliseconds, fps),
        Format("CPU {0:0.0} MS", stats.renderMilliseconds),
        Format("DRAWS {0}", stats.drawCalls),
        Format("TRIS {0}", stats.triangles),
        Format("SCALE {0:0.00} {1}X{2}", stats.renderScale, stats.drawWidth, stats.drawHeight),
    };
    constexpr int LineCount = static_cast<int>(std::size(lines));
    const float scale = pixelSize.y >= 1400.0f ? 3.0f : 2.0f;
    const float lineHeight = (GlyphHeight + 3) * scale;
    const float margin = 6.0f * scale;
    const float panelHeight = lineHeight * static_cast<float>(LineCount) + margin;
    // At a height of 1080 the scale is 2, so lineHeight is 20, margin 12, panelHeight 112 and top
    // 1074. The first line's glyphs then start at y = 1054.
    const float top = pixelSize.y - margin * 0.5f;

    out.Clear();
    // The width is fixed at 24 character advances after the left margin, not measured from the
    // text, so a longer line would run past the backdrop.
    AddRect(out, {0.0f, top - panelHeight}, {(GlyphWidth + 1) * scale * 24.0f + margin, pixelSize.y},
            {0.0f, 0.0f}, {0.0f, 0.0f}, Color4{0.0f, 0.0f, 0.0f, 0.55f});
    // Covers the backdrop's two triangles; starting at index 0 relies on the Clear above.
    out.commands.push_back({nullptr, 0, 6, {}, false});

    const auto& atlas = FontAtlas();
    const float atlasWidth = static_cast<float>(atlas->GetWidth());
    const auto textStart = static_cast<std::uint32_t>(out.indices.size());
    for (int line = 0; line < LineCount; ++line)
    {
        float x = margin;
        const float y = top - lineHeight * static_cast<float>(line + 1);
        for (char character : lines[line])
        {
            const int g = GlyphIndex(character);
            if (g >= 0)
            {
                // Cells hold the glyph one pixel in from their corner; rows run down the atlas.
                const Vec2 uvMin{(static_cast<float>(g * Cell) + 1.0f) / atlasWidth, 1.0f / Cell};
                // For '1', u runs from 9/208 to 14/208 and v from 1/8 to 1, which is exactly the
                // glyph without its border.
                const Vec2 uvMax{(static_cast<float>(g * Cell) + 1.0f + GlyphWidth) / atlasWidth,
                                 (1.0f + GlyphHeight) / Cell};
                AddRect(out, {x, y}, {x + GlyphWidth * scale, y + GlyphHeight * scale}, uvMin, uvMax,
                        Color4{0.6f, 1.0f, 0.6f, 1.0f});
            }
            // Advances for skipped characters too, which is what gives spaces their width.
            x += (GlyphWidth + 1) * scale;
        }
    }
    // One command draws all the text, so its index count can only be taken after the loops.
    out.commands.push_back(
        {atlas, textStart, static_cast<std::uint32_t>(out.indices.size()) - textStart, {}, true});
}

} // namespace fr
