#pragma once

#include <cstddef>
#include <string>

namespace fr
{

// Reads a whole file that a person or a tool hands the game (a data file, a script). Folders and
// files larger than maxBytes are refused, so a wrong path such as a device that never ends
// cannot exhaust memory. On failure, problem says why ("cannot open the file (...)", "it is a
// folder", "it is larger than ...").
bool ReadTextFile(const std::string& path, std::size_t maxBytes, std::string& text, std::string& problem);

} // namespace fr
