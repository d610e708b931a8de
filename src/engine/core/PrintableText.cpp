/*
 * Copies the text byte by byte and writes control characters as visible escapes, so that one
 * message stays on one line; Log::Write passes each message through it.
 */
#include "engine/core/PrintableText.h"

#include <cstdio>

namespace fr
{

std::string PrintableText(std::string_view text)
{
    std::string printable;
    printable.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const auto byte = static_cast<unsigned char>(text[i]);
        char escaped[8];
        if (byte == '\n')
        {
            printable += "\\n";
        }
        else if (byte == '\r')
        {
            printable += "\\r";
        }
        else if ((byte < 0x20 && byte != '\t') || byte == 0x7f)
        {
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            printable += escaped;
        }
        else if (byte == 0xc2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                 static_cast<unsigned char>(text[i + 1]) <= 0x9f)
        {
            // The C1 controls in UTF-8: terminals act on some of them like on escape sequences.
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned char>(text[++i]));
            printable += escaped;
        }
        else
        {
            printable += static_cast<char>(byte);
        }
    }
    return printable;
}

} // namespace fr
