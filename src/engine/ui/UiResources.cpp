/*
 * Draws the toolkit's built-in shapes in code and stores them in the atlas that text glyphs also
 * use: a white block, a rounded square and the arrow and star symbols. The first call to Get runs
 * the constructor, which computes a coverage bitmap for each shape and hands it to AddShape for a
 * sprite. Symbols start as polygons in a unit square and go through Rasterize, while the rounded
 * square comes from a distance formula.
 */
#include "engine/ui/UiResources.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace fr
{
namespace
{

constexpr int SymbolSize = 64;
constexpr int Supersampling = 4;

using Polygon = std::vector<Vec2>;

// Even-odd test: counts the edges crossed by a ray running right from the point, and an odd count
// means inside.
bool IsInside(const Polygon& polygon, Vec2 point)
{
    bool isInside = false;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++)
    {
        const Vec2 a = polygon[i];
        const Vec2 b = polygon[j];
        // The first comparison rejects horizontal edges, so the division never sees b.y equal to
        // a.y, and it counts a vertex shared by two edges consistently.
        if ((a.y > point.y) != (b.y > point.y) && point.x < (b.x - a.x) * (point.y - a.y) / (b.y - a.y) + a.x)
        {
            isInside = !isInside;
        }
    }
    return isInside;
}

// Coverage of the filled polygons minus the holes, in a square of SymbolSize texels; polygon
// coordinates are fractions of the square with y up.
std::vector<std::uint8_t> Rasterize(const std::vector<Polygon>& filled, const std::vector<Polygon>& holes)
{
    std::vector<std::uint8_t> coverage(static_cast<std::size_t>(SymbolSize * SymbolSize));
    for (int row = 0; row < SymbolSize; ++row)
    {
        for (int column = 0; column < SymbolSize; ++column)
        {
            int hits = 0;
            for (int sy = 0; sy < Supersampling; ++sy)
            {
                for (int sx = 0; sx < Supersampling; ++sx)
                {
                    // Samples sit at the centres of a 4x4 grid in the texel. Row 0 is the top of
                    // the bitmap while polygons have y up, hence the 1 minus.
                    const Vec2 point{
                        (static_cast<float>(column) + (static_cast<float>(sx) + 0.5f) / Supersampling) /
                            SymbolSize,
                        1.0f - (static_cast<float>(row) + (static_cast<float>(sy) + 0.5f) / Supersampling) /
                                   SymbolSize};
                    const bool isFilled =
                        std::any_of(filled.begin(), filled.end(),
                                    [point](const Polygon& p) { return IsInside(p, point); });
                    const bool isHole = std::any_of(holes.begin(), holes.end(),
                                                    [point](const Polygon& p) { return IsInside(p, point); });
                    hits += isFilled && !isHole ? 1 : 0;
                }
            }
            // All 16 samples inside give 255, and 8 give 127 by integer division.
            coverage[static_cast<std::size_t>(row * SymbolSize + column)] =
                static_cast<std::uint8_t>(hits * 255 / (Supersampling * Supersampling));
        }
    }
    return coverage;
}

Polygon Star(float outer, float inner)
{
    Polygon star;
    for (int i = 0; i < 10; ++i)
    {
        const float radius = i % 2 == 0 ? outer : inner;
        const float angle =
            std::numbers::pi_v<float> * 0.5f + static_cast<float>(i) * std::numbers::pi_v<float> / 5.0f;
        // Points alternate between the radii every 36 degrees, starting straight up. The centre is
        // at 0.47 in y: with outer radius 0.46 the star spans about 0.10 to 0.93.
        star.push_back({0.5f + radius * std::cos(angle), 0.47f + radius * std::sin(angle)});
    }
    return star;
}

// A right-pointing arrow: shaft and head.
Polygon ArrowRight()
{
    return {{0.12f, 0.42f}, {0.55f, 0.42f}, {0.55f, 0.22f}, {0.9f, 0.5f},
            {0.55f, 0.78f}, {0.55f, 0.58f}, {0.12f, 0.58f}};
}

Polygon Turned(const Polygon& polygon, int quarterTurns)
{
    Polygon turned;
    for (Vec2 p : polygon)
    {
        Vec2 q = p - Vec2(0.5f);
        for (int i = 0; i < quarterTurns; ++i)
        {
            // A quarter turn anticlockwise about the centre: the arrow's tip (0.9, 0.5) goes to
            // (0.5, 0.9), so one turn points up, two left and three down.
            q = {-q.y, q.x};
        }
        turned.push_back(q + Vec2(0.5f));
    }
    return turned;
}

} // namespace

UiResources& UiResources::Get()
{
    static UiResources resources;
    return resources;
}

Sprite UiResources::AddShape(int size, const std::vector<std::uint8_t>& coverage, Vec4 border)
{
    Sprite sprite;
    sprite.texture = m_atlas.GetTexture();
    sprite.isAlphaMask = true;
    sprite.border = border;
    // The coverage must hold size * size bytes. If the atlas returns no place, the sprite keeps
    // its default rect.
    if (auto rect = m_atlas.Add(size, size, coverage.data()))
    {
        sprite.rect = *rect;
    }
    return sprite;
}

UiResources::UiResources()
{
    // Plain rectangles sample the middle of a white block, away from its clear edges.
    m_white = AddShape(4, std::vector<std::uint8_t>(16, 255));
    m_white.rect = {m_white.rect.x + 1, m_white.rect.y + 1, 2, 2};

    // Two corner radii plus two texels between them. With radius 10 the size is 22, and the
    // borders of 11 set below meet exactly at the centre.
    const int size = RoundedRadius * 2 + 2;
    std::vector<std::uint8_t> rounded(static_cast<std::size_t>(size * size));
    const float half = static_cast<float>(size) * 0.5f;
    const float radius = static_cast<float>(RoundedRadius);
    for (int row = 0; row < size; ++row)
    {
        for (int column = 0; column < size; ++column)
        {
            // Signed distance to a square of side size with corners of that radius.
            const Vec2 p{std::abs(static_cast<float>(column) + 0.5f - half),
                         std::abs(static_cast<float>(row) + 0.5f - half)};
            const Vec2 q = p - Vec2(half - radius);
            const float distance =
                glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
            // Coverage fades over one texel across the edge. With radius 10, the top texel in
            // column 10 has distance -0.5 and gets 255, while the corner texel has about 3.4 and
            // gets 0.
            rounded[static_cast<std::size_t>(row * size + column)] =
                static_cast<std::uint8_t>(std::clamp(0.5f - distance, 0.0f, 1.0f) * 255.0f);
        }
    }
    m_rounded = AddShape(size, rounded, Vec4(radius + 1.0f));

    const Polygon arrow = ArrowRight();
    m_symbols[static_cast<int>(EnSymbol::ArrowRight)] = AddShape(SymbolSize, Rasterize({arrow}, {}));
    m_symbols[static_cast<int>(EnSymbol::ArrowUp)] = AddShape(SymbolSize, Rasterize({Turned(arrow, 1)}, {}));
    m_symbols[static_cast<int>(EnSymbol::ArrowLeft)] =
        AddShape(SymbolSize, Rasterize({Turned(arrow, 2)}, {}));
    m_symbols[static_cast<int>(EnSymbol::ArrowDown)] =
        AddShape(SymbolSize, Rasterize({Turned(arrow, 3)}, {}));
    m_symbols[static_cast<int>(EnSymbol::StarFilled)] =
        AddShape(SymbolSize, Rasterize({Star(0.46f, 0.19f)}, {}));
    // The smaller star is cut out around the same centre, leaving an outline.
    m_symbols[static_cast<int>(EnSymbol::StarOutline)] =
        AddShape(SymbolSize, Rasterize({Star(0.46f, 0.19f)}, {Star(0.33f, 0.135f)}));
    // Comes after the last AddShape, so every shape is already in the atlas; the sprites keep the
    // rects they were given here.
    m_atlas.Pin();
}

const Sprite& UiResources::GetSymbol(EnSymbol symbol) const
{
    // The symbol is used directly as an index. The constructor fills no entry for None, and
    // Text::BuildMesh checks for it before calling.
    return m_symbols[static_cast<int>(symbol)];
}

} // namespace fr
