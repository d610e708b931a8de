/*
 * Renders a 2D draw list into an array of float colours on the CPU, which can then be saved as a
 * PNG or compared with a colour. Draw takes the indices of a command in threes and hands the
 * vertices to DrawTriangle, which clips, tests pixel centres, samples the texture and blends into
 * m_pixels. Blending reads what is already there, so the order of commands and indices is the
 * paint order, and repeated Draw calls add to the same picture. Row 0 is the bottom row in memory;
 * SavePng turns the rows over.
 */
#include "DrawListRaster.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <algorithm>
#include <cmath>
#include <stb_image_write.h>

namespace fr
{

RasterImage::RasterImage(int width, int height, const Color4& background)
    : m_width(width), m_height(height), m_pixels(static_cast<std::size_t>(width * height), background)
{
}

Color4 RasterImage::At(int x, int y) const
{
    // x and y must lie inside the image, as nothing here checks them. In an image 100 wide, (3, 2)
    // is element 203.
    return m_pixels[static_cast<std::size_t>(y * m_width + x)];
}

void RasterImage::Draw(const DrawList2D& list)
{
    for (const DrawCommand2D& command : list.commands)
    {
        // An incomplete last triangle is dropped: with 7 indices i takes 0 and 3. Adding 2 to i,
        // rather than taking 2 from the unsigned count, keeps counts below 2 from wrapping.
        for (std::uint32_t i = 0; i + 2 < command.indexCount; i += 3)
        {
            const std::uint32_t base = command.indexOffset + i;
            DrawTriangle(list.vertices[list.indices[base]], list.vertices[list.indices[base + 1]],
                         list.vertices[list.indices[base + 2]], command);
        }
    }
}

void RasterImage::DrawTriangle(const Vertex2D& a, const Vertex2D& first, const Vertex2D& second,
                               const DrawCommand2D& command)
{
    // Counter-clockwise, so that inside is where every edge function is positive.
    const auto cross = [](Vec2 p, Vec2 q, Vec2 r)
    {
        return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
    };
    // With y up, (0,0), (0,10), (10,0) gives -100, so the last two vertices are swapped. Both
    // windings are therefore drawn and none is culled.
    const bool isClockwise = cross(a.position, first.position, second.position) < 0.0f;
    const Vertex2D& b = isClockwise ? second : first;
    const Vertex2D& c = isClockwise ? first : second;
    float minX = std::min({a.position.x, b.position.x, c.position.x});
    float maxX = std::max({a.position.x, b.position.x, c.position.x});
    float minY = std::min({a.position.y, b.position.y, c.position.y});
    float maxY = std::max({a.position.y, b.position.y, c.position.y});
    // A clip without a positive width leaves the triangle unclipped.
    if (command.clip.width > 0.0f)
    {
        minX = std::max(minX, command.clip.x);
        minY = std::max(minY, command.clip.y);
        maxX = std::min(maxX, command.clip.XMax());
        maxY = std::min(maxY, command.clip.YMax());
    }
    // Whole pixels around the bounds, kept inside the image. Bounds of 3.2 to 7.5 give columns 3
    // to 8; column 8 has its centre at 8.5 and is dropped by the test in the loop.
    const int x0 = std::max(0, static_cast<int>(std::floor(minX)));
    const int y0 = std::max(0, static_cast<int>(std::floor(minY)));
    const int x1 = std::min(m_width - 1, static_cast<int>(std::ceil(maxX)));
    const int y1 = std::min(m_height - 1, static_cast<int>(std::ceil(maxY)));
    const auto edge = [](Vec2 p, Vec2 q, Vec2 r)
    {
        return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
    };
    const float area = edge(a.position, b.position, c.position);
    // A triangle with no area covers nothing, and the weights below divide by this value.
    if (std::abs(area) < 1e-9f)
    {
        return;
    }
    const Texture* texture = command.texture.get();
    for (int y = y0; y <= y1; ++y)
    {
        for (int x = x0; x <= x1; ++x)
        {
            const Vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            // The upper bounds are exclusive, so two clips that meet at an edge never both paint a
            // pixel centre lying on it.
            if (p.x < minX || p.x >= maxX || p.y < minY || p.y >= maxY)
            {
                continue;
            }
            // Each weight is the part of the area opposite its vertex. The three add up to 1 and
            // are positive inside.
            const float wa = edge(b.position, c.position, p) / area;
            const float wb = edge(c.position, a.position, p) / area;
            const float wc = edge(a.position, b.position, p) / area;
            // A pixel centre on an edge shared by two triangles belongs to one of them only.
            const auto isOwned = [](float w, Vec2 from, Vec2 to)
            {
                // Neighbours with the same winding run along a shared edge in opposite directions,
                // so only one accepts a zero weight: d = (0, -5) passes and (0, 5) does not.
                // Otherwise a translucent quad would show its diagonal, blended twice or left
                // open.
                const Vec2 d = to - from;
                return w > 0.0f || (w == 0.0f && (d.y < 0.0f || (d.y == 0.0f && d.x < 0.0f)));
            };
            if (!isOwned(wa, b.position, c.position) || !isOwned(wb, c.position, a.position) ||
                !isOwned(wc, a.position, b.position))
            {
                continue;
            }
            Color4 color{a.color.r * wa + b.color.r * wb + c.color.r * wc,
                         a.color.g * wa + b.color.g * wb + c.color.g * wc,
                         a.color.b * wa + b.color.b * wb + c.color.b * wc,
                         a.color.a * wa + b.color.a * wb + c.color.a * wc};
            if (texture != nullptr)
            {
                const Vec2 uv = a.uv * wa + b.uv * wb + c.uv * wc;
                // Truncation picks the nearest texel. A coordinate of 1.0 on 64 texels gives 64,
                // which the clamp brings back to 63.
                const int tx = std::clamp(static_cast<int>(uv.x * static_cast<float>(texture->GetWidth())), 0,
                                          texture->GetWidth() - 1);
                const int ty = std::clamp(static_cast<int>(uv.y * static_cast<float>(texture->GetHeight())),
                                          0, texture->GetHeight() - 1);
                const std::size_t at = static_cast<std::size_t>(ty * texture->GetWidth() + tx);
                const std::uint8_t* pixels = texture->GetPixels().data();
                // A mask keeps white's coverage in one byte a texel.
                const std::uint8_t white[4] = {255, 255, 255, pixels[at]};
                const std::uint8_t* texel =
                    texture->GetFormat() == Texture::EnFormat::Mask ? white : &pixels[at * 4];
                const float alpha = static_cast<float>(texel[3]) / 255.0f;
                // An alpha mask command takes only coverage from the texture and keeps the vertex
                // colour.
                if (!command.isAlphaMask)
                {
                    color.r *= static_cast<float>(texel[0]) / 255.0f;
                    color.g *= static_cast<float>(texel[1]) / 255.0f;
                    color.b *= static_cast<float>(texel[2]) / 255.0f;
                }
                color.a *= alpha;
            }
            Color4& target = m_pixels[static_cast<std::size_t>(y * m_width + x)];
            const float keep = 1.0f - color.a;
            // Colours are not premultiplied. Half-transparent red over opaque white gives (1, 0.5,
            // 0.5) with alpha 0.5 + 1 * 0.5 = 1.
            target = {color.r * color.a + target.r * keep, color.g * color.a + target.g * keep,
                      color.b * color.a + target.b * keep, color.a + target.a * keep};
        }
    }
}

bool RasterImage::SavePng(const std::string& path) const
{
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(m_width * m_height * 4));
    for (int y = 0; y < m_height; ++y)
    {
        for (int x = 0; x < m_width; ++x)
        {
            // PNG rows start at the top: in an image 100 high, output row 0 reads row 99.
            const Color4 c = At(x, m_height - 1 - y);
            std::uint8_t* out = &rgba[static_cast<std::size_t>((y * m_width + x) * 4)];
            // Blended values may leave 0 to 1, so they are clamped before the cast. Adding 0.5
            // rounds: 0.5 becomes 128.
            out[0] = static_cast<std::uint8_t>(std::clamp(c.r, 0.0f, 1.0f) * 255.0f + 0.5f);
            out[1] = static_cast<std::uint8_t>(std::clamp(c.g, 0.0f, 1.0f) * 255.0f + 0.5f);
            out[2] = static_cast<std::uint8_t>(std::clamp(c.b, 0.0f, 1.0f) * 255.0f + 0.5f);
            out[3] = 255;
        }
    }
    return stbi_write_png(path.c_str(), m_width, m_height, 4, rgba.data(), m_width * 4) != 0;
}

int RasterImage::CountDifferent(const Rect2& area, const Color4& color, float tolerance) const
{
    int count = 0;
    // Bounds are truncated and the end is exclusive: x 10 with width 5 checks columns 10 to 14.
    // Parts outside the image are skipped, and an empty area counts 0.
    for (int y = std::max(0, static_cast<int>(area.y)); y < std::min(m_height, static_cast<int>(area.YMax()));
         ++y)
    {
        for (int x = std::max(0, static_cast<int>(area.x));
             x < std::min(m_width, static_cast<int>(area.XMax())); ++x)
        {
            const Color4 c = At(x, y);
            // Alpha takes no part, and a difference equal to the tolerance still counts as a
            // match.
            if (std::abs(c.r - color.r) > tolerance || std::abs(c.g - color.g) > tolerance ||
                std::abs(c.b - color.b) > tolerance)
            {
                ++count;
            }
        }
    }
    return count;
}

} // namespace fr
