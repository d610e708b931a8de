/*
 * Runs one frame through a FramePass in a fixed order and reads the result back. Opaque meshes
 * come first to lay down depth, then the sky, then the blended layers, with overlays on top.
 */
#include "engine/render/GlBackend.h"

#include "engine/render/GlFramePass.h"
#include "engine/render/GlResources.h"
#include "engine/render/Image.h"

#include <cstring>
#include <epoxy/gl.h>
#include <vector>

namespace fr
{

GlBackend::GlBackend() : m_resources(std::make_unique<Resources>())
{
}

// Defined here, where Resources is a complete type, as the unique_ptr needs that to delete it.
GlBackend::~GlBackend() = default;

Result<void> GlBackend::Initialize(const std::filesystem::path& programCache)
{
    return m_resources->Initialize(programCache);
}

GlBackend::Counts GlBackend::Draw(const RenderFrame& frame)
{
    m_resources->Sweep();
    FramePass pass(*m_resources, frame);
    pass.Clear();
    pass.UploadInstances();
    pass.DrawMeshes(frame.opaque);
    pass.DrawSky();
    pass.UploadEffects();
    pass.DrawEffects(frame.trails, false);
    pass.DrawMeshes(frame.transparent);
    pass.DrawEffects(frame.particles, true);
    pass.DrawOverlays();
    pass.Close();
    return pass.GetCounts();
}

bool GlBackend::ReadPixels(int width, int height, Image& image)
{
    if (width <= 0 || height <= 0)
    {
        return false;
    }
    image.width = width;
    image.height = height;
    image.rgba.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    std::vector<std::uint8_t> bottomUp(image.rgba.size());
    // Rows are packed without padding, matching the buffer's size.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
    {
        // OpenGL returns the bottom row first, so rows are flipped: with height 3, output row 0
        // comes from row 2.
        std::memcpy(&image.rgba[static_cast<std::size_t>(y) * row],
                    &bottomUp[static_cast<std::size_t>(height - 1 - y) * row], row);
    }
    for (std::size_t i = 3; i < image.rgba.size(); i += 4)
    {
        // Makes the image opaque whatever alpha the buffer held.
        image.rgba[i] = 255;
    }
    return glGetError() == GL_NO_ERROR;
}

void GlBackend::Finish()
{
    glFinish();
}

} // namespace fr
