#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace fr
{

// Pixels that the renderer uploads on first use and again whenever the version moves. Made and
// changed on the CPU, so textures exist in headless runs with no GPU. Rows follow each other in
// memory; the texture coordinate v = 0 samples the first row and v = 1 the last.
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

    Texture(int width, int height, std::vector<std::uint8_t> rgba, EnFilter filter = EnFilter::Linear)
        : m_width(width), m_height(height), m_rgba(std::move(rgba)), m_filter(filter)
    {
    }

    static std::shared_ptr<Texture> CreateCube(int faceSize, std::vector<std::uint8_t> rgba,
                                               EnFilter filter = EnFilter::Linear)
    {
        auto cube = std::make_shared<Texture>(faceSize, faceSize * 6, std::move(rgba), filter);
        cube->m_kind = EnKind::Cube;
        return cube;
    }

    EnKind GetKind() const { return m_kind; }
    bool IsCube() const { return m_kind == EnKind::Cube; }
    // The pixel array matches the size (and a cube's height is six faces).
    bool IsValid() const
    {
        const bool isShapeOk = m_kind == EnKind::Flat || m_height == m_width * 6;
        return m_width > 0 && m_height > 0 && isShapeOk &&
               m_rgba.size() == static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height) * 4;
    }

    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    EnFilter GetFilter() const { return m_filter; }
    const std::vector<std::uint8_t>& GetPixels() const { return m_rgba; }
    std::uint64_t GetVersion() const { return m_version; }

    // Replaces the pixels (the size may change); the next draw uploads them.
    void SetPixels(int width, int height, std::vector<std::uint8_t> rgba)
    {
        m_width = width;
        m_height = height;
        m_rgba = std::move(rgba);
        ++m_version;
    }
    std::vector<std::uint8_t>& EditPixels()
    {
        ++m_version;
        return m_rgba;
    }

private:
    int m_width;
    int m_height;
    std::vector<std::uint8_t> m_rgba;
    EnFilter m_filter;
    EnKind m_kind = EnKind::Flat;
    std::uint64_t m_version = 1;
};

} // namespace fr
