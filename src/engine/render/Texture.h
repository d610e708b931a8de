#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace fr
{

// Pixels that the renderer uploads on first use and again whenever the version moves. Made and
// changed on the CPU, so textures exist in headless runs with no GPU. Rows follow each other in
// memory; the texture coordinate v = 0 samples the first row and v = 1 the last. A texture holds
// four bytes a texel (red, green, blue, alpha), or one for a mask: the coverage of white, a
// quarter of the memory on both sides of the driver.
class Texture
{
public:
    enum class EnFilter
    {
        Linear,
        Nearest,
    };
    // A cube map keeps its six square faces stacked top to bottom in the order +X, -X, +Y, -Y,
    // +Z, -Z, so its height is six times its width.
    enum class EnKind
    {
        Flat,
        Cube,
    };
    enum class EnFormat
    {
        Rgba,
        // One byte a texel: white at that alpha. For the overlay (text and the toolkit's
        // shapes); mesh materials take Rgba textures.
        Mask,
    };

    Texture(int width, int height, std::vector<std::uint8_t> pixels, EnFilter filter = EnFilter::Linear)
        : m_width(width), m_height(height), m_pixels(std::move(pixels)), m_filter(filter)
    {
    }

    static std::shared_ptr<Texture> CreateCube(int faceSize, std::vector<std::uint8_t> rgba,
                                               EnFilter filter = EnFilter::Linear)
    {
        auto cube = std::make_shared<Texture>(faceSize, faceSize * 6, std::move(rgba), filter);
        cube->m_kind = EnKind::Cube;
        return cube;
    }

    // A flat mask, one coverage byte a texel.
    static std::shared_ptr<Texture> CreateMask(int width, int height, std::vector<std::uint8_t> coverage,
                                               EnFilter filter = EnFilter::Linear)
    {
        auto mask = std::make_shared<Texture>(width, height, std::move(coverage), filter);
        mask->m_format = EnFormat::Mask;
        return mask;
    }

    EnKind GetKind() const { return m_kind; }
    EnFormat GetFormat() const { return m_format; }
    int GetBytesPerTexel() const { return m_format == EnFormat::Mask ? 1 : 4; }
    bool IsCube() const { return m_kind == EnKind::Cube; }
    // The pixel array matches the size (and a cube's height is six faces).
    bool IsValid() const
    {
        const bool isShapeOk = m_kind == EnKind::Flat || m_height == m_width * 6;
        return m_width > 0 && m_height > 0 && isShapeOk &&
               m_pixels.size() == static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height) *
                                      static_cast<std::size_t>(GetBytesPerTexel());
    }

    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    EnFilter GetFilter() const { return m_filter; }
    const std::vector<std::uint8_t>& GetPixels() const { return m_pixels; }
    std::uint64_t GetVersion() const { return m_version; }

    // Replaces the pixels, in the texture's format (the size may change); the next draw uploads them.
    void SetPixels(int width, int height, std::vector<std::uint8_t> pixels)
    {
        m_width = width;
        m_height = height;
        m_pixels = std::move(pixels);
        ++m_version;
    }
    std::vector<std::uint8_t>& EditPixels()
    {
        ++m_version;
        return m_pixels;
    }

private:
    int m_width;
    int m_height;
    std::vector<std::uint8_t> m_pixels;
    EnFilter m_filter;
    EnKind m_kind = EnKind::Flat;
    EnFormat m_format = EnFormat::Rgba;
    std::uint64_t m_version = 1;
};

} // namespace fr
