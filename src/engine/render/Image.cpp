/*
 * Turns RGBA pixel arrays into PNG files and back with stb, whose functions are compiled into this
 * file as static ones. Saving encodes into memory and passes the bytes to AtomicFile; loading
 * reads the bytes, decodes them and copies the pixels into an Image. Saving logs its failures and
 * returns false, while loading hands the reason back in its Result.
 */
#include "engine/render/Image.h"

#include "engine/core/AtomicFile.h"
#include "engine/core/FileBytes.h"
#include "engine/core/Log.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <algorithm>
#include <stb_image.h>
#include <stb_image_write.h>

namespace fr
{
namespace
{

// A picture far larger than any the game draws; a bigger file is not read.
constexpr std::size_t MaxPngBytes = std::size_t{64} << 20;

} // namespace

Color4 Image::GetPixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width || y >= height)
    {
        return {0.0f, 0.0f, 0.0f, 0.0f};
    }
    // Rows are packed without padding, four bytes a pixel: at width 10, x 3 and y 2 start at byte
    // (2 * 10 + 3) * 4 = 92.
    const std::uint8_t* p =
        &rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) *
              4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

bool Image::SavePng(const std::string& path) const
{
    // stb reads width * height * 4 bytes without knowing the vector's length, so a mismatch has to
    // stop here.
    if (IsEmpty() || rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
    {
        Log::Error("screenshot: nothing to write to " + path);
        return false;
    }
    // Encoded whole in memory first: stb's own file writer does not report a failed write.
    std::string png;
    const auto append = [](void* context, void* data, int size)
    {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                                   static_cast<std::size_t>(size));
    };
    if (stbi_write_png_to_func(append, &png, width, height, 4, rgba.data(), width * 4) == 0)
    {
        Log::Error("screenshot: " + path + " cannot be encoded as a PNG");
        return false;
    }
    if (const Result<void> written = AtomicFile::Write(path, png); !written)
    {
        Log::Error("screenshot: " + written.GetError());
        return false;
    }
    return true;
}

Result<Image> Image::LoadPng(const std::string& path)
{
    const Result<std::string> bytes = ReadFileBytes(path, MaxPngBytes);
    if (!bytes)
    {
        return Fail(path + ": " + bytes.GetError());
    }
    int width = 0;
    int height = 0;
    int channels = 0;
    // The final 4 makes stb expand the picture to RGBA; channels only receives the file's own
    // count.
    stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes->data()),
                                            static_cast<int>(bytes->size()), &width, &height, &channels, 4);
    if (pixels == nullptr)
    {
        const char* reason = stbi_failure_reason();
        return Fail(path + ": " + (reason != nullptr ? reason : "cannot be read"));
    }
    Image image;
    image.width = width;
    image.height = height;
    // stb owns pixels, so they are copied before being freed.
    image.rgba.assign(pixels,
                      pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    stbi_image_free(pixels);
    return image;
}

} // namespace fr
