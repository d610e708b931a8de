// The level settings cache on arbitrary bytes, as the records between a cache's header and its
// checksum and as a whole cache file: the records are either refused or read whole, each from
// bytes of its own, and a file is taken only for the text it was kept from.
#include "game/data/LevelSettingsCache.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (const std::optional<fr::LevelSettings> records = fr::LevelSettingsCache::Records(bytes))
    {
        // Two counts, then at least one field of four bytes a record.
        if (8 + 4 * (records->vehicles.size() + records->courses.size()) > size)
        {
            std::abort();
        }
        for (const fr::LevelSettingsCourses& course : records->courses)
        {
            (void)course.GetParts();
        }
    }
    // A cache is taken only for the text it was kept from.
    if (fr::LevelSettingsCache::FromBytes(bytes, "fuzz") && fr::LevelSettingsCache::FromBytes(bytes, "fuzz!"))
    {
        std::abort();
    }
    return 0;
}
