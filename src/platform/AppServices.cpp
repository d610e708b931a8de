/*
 * Judges an address by its spelling alone and makes a printable copy of it for messages. Neither
 * function keeps state or touches the system. The check comes before an address is handed on, and
 * a refused one is logged through the cleaned copy, as DesktopAppServices::OpenUrl does.
 */
#include "platform/AppServices.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace fr
{
namespace
{

constexpr std::array<std::string_view, 3> OpenableSchemes = {"http", "https", "market"};

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) {
                                                  return std::tolower(static_cast<unsigned char>(x)) ==
                                                         std::tolower(static_cast<unsigned char>(y));
                                              });
}

} // namespace

bool AppServices::IsOpenableAddress(std::string_view address)
{
    if (std::any_of(address.begin(), address.end(),
                    [](char c)
                    {
                        // Where char is signed, bytes from 0x80 up would be negative and pass for
                        // control characters; as unsigned values they are let through.
                        const auto byte = static_cast<unsigned char>(c);
                        return byte <= 0x20 || byte == 0x7f;
                    }))
    {
        return false;
    }
    const std::size_t colon = address.find("://");
    if (colon == std::string_view::npos || colon + 3 == address.size())
    {
        return false;
    }
    const std::string_view scheme = address.substr(0, colon);
    return std::any_of(OpenableSchemes.begin(), OpenableSchemes.end(),
                       [scheme](std::string_view openable) { return EqualsIgnoringCase(scheme, openable); });
}

std::string AppServices::LoggableAddress(std::string_view address)
{
    std::string text(address);
    // Spaces stay as they are here, although the check above refuses them.
    std::replace_if(
        text.begin(), text.end(),
        [](char c) { return static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) == 0x7f; },
        '?');
    return text;
}

} // namespace fr
