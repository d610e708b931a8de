#pragma once

#include "engine/core/Result.h"

#include <cstddef>
#include <string>

namespace fr
{

// Reads a whole file that a person or a tool hands the game (a data file, a script). Folders and
// files larger than maxBytes are refused, so a wrong path such as a device that never ends
// cannot exhaust memory. A failure says why ("cannot open the file (...)", "it is a folder", "it
// is larger than ...").
Result<std::string> ReadTextFile(const std::string& path, std::size_t maxBytes);

} // namespace fr
