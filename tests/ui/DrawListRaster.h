#pragma once

#include "engine/render/DrawList2D.h"

#include <cstdint>
#include <string>
#include <vector>

namespace fr
{

// A small CPU stand-in for the renderer's overlay pass, so tests can look at pixels without a GPU:
// nearest sampling, alpha blending, clip rectangles.
class RasterImage
{
public:
    RasterImage(int width, int height, const Color4& background);

    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    // Pixel at x, y with the origin at the bottom-left, like the draw list.
    Color4 At(int x, int y) const;
    void Draw(const DrawList2D& list);
    bool SavePng(const std::string& path) const;
    // Pixels in the rectangle that differ from colour by more than tolerance in any channel.
    int CountDifferent(const Rect2& area, const Color4& color, float tolerance = 0.05f) const;

private:
    void DrawTriangle(const Vertex2D& a, const Vertex2D& b, const Vertex2D& c, const DrawCommand2D& command);

    int m_width;
    int m_height;
    // Rows from the bottom, floats for blending.
    std::vector<Color4> m_pixels;
};

} // namespace fr
