#pragma once

#include "engine/core/Result.h"
#include "engine/math/Math.h"

#include <cstdint>
#include <string>
#include <vector>

namespace fr
{

// RGBA pixels with the top row first, as read back from a frame.
struct Image
{
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    bool IsEmpty() const { return width <= 0 || height <= 0; }
    // x from the left, y from the top; 0..1 per channel.
    Color4 GetPixel(int x, int y) const;
    // Writes a PNG whole or not at all (AtomicFile); false, with the reason logged, when it cannot
    // be written, and a file that was at path is left as it was.
    bool SavePng(const std::string& path) const;
    // Reads a PNG as RGBA; fails, naming the file, when it is missing or damaged.
    static Result<Image> LoadPng(const std::string& path);
};

} // namespace fr
