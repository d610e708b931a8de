#pragma once

#include <string>
#include <vector>

namespace fr
{

// The executable: reads the command line, sets up the engine and runs the loop. Returns the
// process's exit status (2 for a command line it cannot use).
int RunApp(const std::vector<std::string>& arguments);

} // namespace fr
