// fr_icons <hicolor folder> <icon name> <size>...: writes <folder>/<size>x<size>/apps/<name>.png
// for each size, drawn from the window's icon. Each pixel averages 4x4 samples, so that the
// neon edges of the road stay smooth at 16 pixels.
#include "engine/render/Image.h"
#include "engine/window/WindowIcon.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

namespace
{

// Samples along each side of a pixel, so the source has 16 for every pixel of the icon.
constexpr int Samples = 4;

// Draws the icon at four times its size, then shrinks it by averaging blocks of samples. The
// source takes four bytes a sample, so the largest size allowed by main, 1024, needs 4096 * 4096 *
// 4 bytes, or 64 MiB.
fr::Image DrawIcon(int size)
{
    const int big = size * Samples;
    const std::vector<std::uint8_t> source = fr::MakeWindowIcon(big);
    fr::Image image{size, size, std::vector<std::uint8_t>(static_cast<std::size_t>(size) * size * 4)};
    for (int y = 0; y < size; ++y)
    {
        for (int x = 0; x < size; ++x)
        {
            // Colours are averaged weighted by their coverage, so the transparent outside of the
            // disc does not darken its rim.
            double sum[4] = {0.0, 0.0, 0.0, 0.0};
            for (int sy = 0; sy < Samples; ++sy)
            {
                for (int sx = 0; sx < Samples; ++sx)
                {
                    // Finds the sample in the large source, four bytes each, row by row. For size
                    // 16 the source is 64 wide, so pixel x 2, y 1 with sx 1, sy 3 reads sample 7 *
                    // 64 + 9 = 457, at byte 1828.
                    const std::size_t at =
                        (static_cast<std::size_t>(y * Samples + sy) * big + (x * Samples + sx)) * 4;
                    const double alpha = source[at + 3] / 255.0;
                    for (int c = 0; c < 3; ++c)
                    {
                        sum[c] += source[at + c] * alpha;
                    }
                    sum[3] += alpha;
                }
            }
            std::uint8_t* pixel = &image.rgba[(static_cast<std::size_t>(y) * size + x) * 4];
            for (int c = 0; c < 3; ++c)
            {
                // Dividing by the summed coverage undoes the weighting, and 0.5 rounds to the
                // nearest value. With 4 opaque samples of red 200 and 12 clear ones, red is 800 /
                // 4 = 200 and alpha is 4 / 16 * 255, rounded to 64. A pixel with no coverage
                // becomes 0 instead of dividing by zero.
                pixel[c] = static_cast<std::uint8_t>(sum[3] > 0.0 ? sum[c] / sum[3] + 0.5 : 0.0);
            }
            pixel[3] = static_cast<std::uint8_t>(sum[3] / (Samples * Samples) * 255.0 + 0.5);
        }
    }
    return image;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4)
    {
        std::fputs("usage: fr_icons <hicolor folder> <icon name> <size>...\n", stderr);
        return 2;
    }
    const std::filesystem::path root = argv[1];
    const std::string name = argv[2];
    for (int i = 3; i < argc; ++i)
    {
        const std::string_view text = argv[i];
        int size = 0;
        const auto result = std::from_chars(text.data(), text.data() + text.size(), size);
        // The whole argument must be a number, so "48px" is refused. Sizes are read one at a time,
        // so a bad one stops the run after the icons before it have been written.
        if (result.ec != std::errc() || result.ptr != text.data() + text.size() || size < 1 || size > 1024)
        {
            std::fprintf(stderr, "fr_icons: %s is not a size from 1 to 1024\n", argv[i]);
            return 2;
        }
        const std::string sizeName = std::to_string(size) + "x" + std::to_string(size);
        const std::filesystem::path folder = root / sizeName / "apps";
        std::error_code error;
        // A folder that already exists is not an error. This overload reports failures through the
        // error code, which is tested before anything is drawn.
        std::filesystem::create_directories(folder, error);
        if (error || !DrawIcon(size).SavePng((folder / (name + ".png")).string()))
        {
            std::fprintf(stderr, "fr_icons: cannot write the %s icon in %s\n", sizeName.c_str(),
                         folder.string().c_str());
            return 1;
        }
    }
    return 0;
}
