#pragma once

#include "engine/render/Image.h"
#include "engine/ui/Sprite.h"

#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace fr
{

struct LevelSettingsVehicles;

// The garage's pictures of the 24 cars, drawn from their models under the course's light and in
// their paint. They are made once, at build time (tools/garage-pictures), because drawing needs a
// GL context that a headless run on a machine without one lacks; the game only reads the files.
namespace GaragePictures
{

inline constexpr int c_Width = 300;
inline constexpr int c_Height = 200;

// Among the game's media: media/garage, where the build puts them.
std::filesystem::path DefaultFolder();
// "Vehicle07.png" for vehicle 7.
std::string FileName(int vehicleNo);

// Draws every model, painted by its record's rarity, as a picture with a clear background (its
// alpha kept from drawing it over black and over white). Fails with the reason when this machine
// cannot draw.
Result<std::vector<Image>> Render(std::span<const LevelSettingsVehicles> records);

// The pictures of folder as sprites, read once a run and shared by every garage. A missing or
// damaged file leaves an empty sprite in its place and one logged line that names it; the garage
// then shows that car by its name alone.
const std::vector<Sprite>& Load(const std::filesystem::path& folder = DefaultFolder());
// Bytes of pixels that the loaded pictures hold.
std::size_t LoadedBytes();

} // namespace GaragePictures

} // namespace fr
