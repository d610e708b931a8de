#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace fr
{

// Pixels that the renderer uploads on first use and again whenever the version moves. Made and
// changed on the CPU, so textures exist in headless runs with no GPU.
class Texture
{
public:
    enum class EnFilter
    {
        Linear,
        Nearest,
    };

    Texture(int width, int height, std::vector<std::uint8_t> rgba, EnFilter filter = EnFilter::Linear)
        : m_width(width), m_height(height), m_rgba(std::move(rgba)), m_filter(filter)
    {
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
    std::uint64_t m_version = 1;
};

} // namespace fr
