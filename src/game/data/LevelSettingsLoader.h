#pragma once

#include "engine/core/Result.h"
#include "game/data/LevelSettings.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace fr
{

// Reads the level database from its JSON form. Records name pieces and presentation choices by member
// name (a plain number is taken as the index itself, in range or not). A malformed file, an unknown
// member name, an unknown field, a value of the wrong type or a number outside its field's range
// (LevelSettingsFields) fails the load with a message naming the file, the record and the field.
class LevelSettingsLoader
{
public:
    // A thousand stages and their vehicles take well under a megabyte.
    static constexpr std::size_t c_MaxFileBytes = 16 << 20;

    // The file of a packaged asset: "Databases/LevelSettings" -> <assets>/Databases/LevelSettings.json.
    static std::string AssetFilePath(std::string_view assetPath);

    // With a cache folder, a text loaded before is taken from its cache (LevelSettingsCache), and a
    // new one is cached once it has loaded.
    static Result<LevelSettings> LoadFile(const std::string& filePath,
                                          const std::filesystem::path& cacheFolder = {});
    // sourceName stands for the file in messages.
    static Result<LevelSettings> LoadText(std::string_view text, std::string_view sourceName);
    // LoadFile on AssetFilePath(assetPath).
    static Result<LevelSettings> LoadAsset(std::string_view assetPath);
    // The game's own database (the asset "Databases/LevelSettings") when filePath is empty, else
    // that file: what a session plays.
    static Result<LevelSettings> LoadShippedOrFile(const std::string& filePath,
                                                   const std::filesystem::path& cacheFolder = {});
};

} // namespace fr
