#pragma once

#include <string>
#include <string_view>

namespace fr
{

// Code points of UTF-8 text. Malformed bytes become U+FFFD so that damaged strings still show.
std::u32string DecodeUtf8(std::string_view text);
std::string EncodeUtf8(std::u32string_view text);

} // namespace fr
