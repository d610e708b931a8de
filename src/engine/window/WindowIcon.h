#pragma once

#include <cstdint>
#include <vector>

namespace fr
{

// The window's icon, drawn in code: a winding road on a night-blue disc with a gold coin.
// Returns size x size RGBA pixels, top row first.
std::vector<std::uint8_t> MakeWindowIcon(int size);

} // namespace fr
