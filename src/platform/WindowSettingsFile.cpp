/*
 * Turns the window's placement into a small JSON object and back. Load hands the file's text to
 * Parse, which either fills in all five fields or fails as a whole, so a half-read placement never
 * gets out. Save writes the same five keys, and Parse takes them back as long as the numbers are
 * within the limits below.
 */
#include "platform/WindowSettingsFile.h"

#include "engine/core/AtomicFile.h"
#include "engine/core/FileBytes.h"
#include "engine/core/Log.h"
#include "platform/DataFolder.h"

#include <nlohmann/json.hpp>
#include <string>
#include <system_error>

namespace fr
{
namespace
{

using Json = nlohmann::json;

// A window larger than any screen, or further off than one, is a damaged file.
constexpr int MaxExtent = 100000;
// A few lines of JSON; anything much larger is not the game's file.
constexpr std::size_t MaxFileBytes = 64 << 10;

// A missing key, a fraction such as 10.0 and a number out of range give false and leave value
// untouched. contains() must come first, since operator[] on a const object needs the key to
// exist.
bool ReadInt(const Json& root, const char* key, int low, int high, int& value)
{
    if (!root.contains(key) || !root[key].is_number_integer())
    {
        return false;
    }
    // Read wide and checked before narrowing: 3000000000 does not fit an int, but here it is
    // simply above high.
    const auto number = root[key].get<long long>();
    if (number < low || number > high)
    {
        return false;
    }
    value = static_cast<int>(number);
    return true;
}

} // namespace

std::filesystem::path WindowSettingsFile::DefaultPath()
{
    return DataFolder::ConfigDefault() / FileName;
}

Result<WindowPlacement> WindowSettingsFile::Parse(std::string_view text)
{
    // With exceptions off, bad JSON comes back as a discarded value, which is_object() refuses.
    const Json root = Json::parse(text, nullptr, false);
    WindowPlacement placement;
    if (!root.is_object() || !ReadInt(root, "x", -MaxExtent, MaxExtent, placement.x) ||
        !ReadInt(root, "y", -MaxExtent, MaxExtent, placement.y) ||
        !ReadInt(root, "width", 1, MaxExtent, placement.width) ||
        !ReadInt(root, "height", 1, MaxExtent, placement.height) || !root.contains("fullscreen") ||
        !root["fullscreen"].is_boolean())
    {
        return Fail("not an object with whole numbers x, y, width, height and a true or false fullscreen");
    }
    placement.isFullscreen = root["fullscreen"].get<bool>();
    return placement;
}

Result<std::optional<WindowPlacement>> WindowSettingsFile::Load(const std::filesystem::path& path)
{
    const Result<std::optional<std::string>> text = ReadFileBytesIfPresent(path, MaxFileBytes);
    if (text && !text->has_value())
    {
        return std::optional<WindowPlacement>();
    }
    // Read errors and parse errors join here, so that both get the path and the same ending. An
    // absent file has already returned, so the double dereference finds a text.
    const Result<WindowPlacement> placement =
        text ? Parse(**text) : Result<WindowPlacement>(Fail(text.GetError()));
    if (!placement)
    {
        return Fail("window settings " + path.string() + ": " + placement.GetError() +
                    "; using the default window");
    }
    return std::optional<WindowPlacement>(*placement);
}

bool WindowSettingsFile::Save(const std::filesystem::path& path, const WindowPlacement& placement)
{
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    const Json root = {{"x", placement.x},
                       {"y", placement.y},
                       {"width", placement.width},
                       {"height", placement.height},
                       {"fullscreen", placement.isFullscreen}};
    if (const Result<void> written = AtomicFile::Write(path, root.dump(2) + "\n"); !written)
    {
        Log::Warning("window settings " + written.GetError() + "; the window's place is not kept");
        return false;
    }
    return true;
}

} // namespace fr
