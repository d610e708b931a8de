// The window settings reader on arbitrary text: a placement is either read, on the screen's scale
// and with a size, or refused with a reason.
#include "platform/WindowSettingsFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const fr::Result<fr::WindowPlacement> placement =
        fr::WindowSettingsFile::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!placement)
    {
        if (placement.GetError().empty())
        {
            std::abort(); // a refusal always says why
        }
        return 0;
    }
    constexpr int far = 100000;
    if (placement->width < 1 || placement->height < 1 || placement->width > far || placement->height > far ||
        placement->x < -far || placement->x > far || placement->y < -far || placement->y > far)
    {
        std::abort();
    }
    return 0;
}
