#pragma once

#include <string>
#include <string_view>

namespace fr
{

// text with every control character written out as an escape ("\x1b", "\n", "\u009b"), so that a
// name or a message taken from a file or an option reaches the log and the terminal as one
// harmless line. Tabs and all other UTF-8 text stay as they are.
std::string PrintableText(std::string_view text);

} // namespace fr
