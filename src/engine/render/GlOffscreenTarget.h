#pragma once

#include <epoxy/gl.h>

namespace fr
{

// Colour and depth that a frame drawn smaller than the window's buffer goes into, stretched over
// that buffer once it is drawn. Made on first use, remade when the size changes; the context must
// be current while it lives.
class GlOffscreenTarget
{
public:
    GlOffscreenTarget() = default;
    GlOffscreenTarget(const GlOffscreenTarget&) = delete;
    GlOffscreenTarget& operator=(const GlOffscreenTarget&) = delete;
    ~GlOffscreenTarget();

    // Binds it for drawing at width x height pixels.
    void Bind(int width, int height);
    // Stretches what was drawn over the window's buffer of width x height pixels, with linear
    // filtering, and leaves that buffer bound.
    void StretchOnto(int width, int height) const;

private:
    void Release();

    GLuint m_framebuffer = 0;
    GLuint m_color = 0;
    GLuint m_depth = 0;
    int m_width = 0;
    int m_height = 0;
};

} // namespace fr
