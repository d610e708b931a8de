/*
 * Converts between UTF-8 bytes and code points. DecodeUtf8 takes the sequence length from the lead
 * byte, gathers six bits from each following byte and checks the result; on failure it emits one
 * replacement and moves on by a single byte, so it picks up again at the next valid lead.
 * EncodeUtf8 does the reverse, choosing the length by value and taking its input as given.
 */
#include "engine/text/Utf8.h"

namespace fr
{
namespace
{

constexpr char32_t Replacement = 0xfffd;

bool IsContinuation(unsigned char byte)
{
    return (byte & 0xc0) == 0x80;
}

} // namespace

std::u32string DecodeUtf8(std::string_view text)
{
    std::u32string decoded;
    // Enough for the worst case: each turn of the loop consumes at least one byte and appends one
    // code point.
    decoded.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size())
    {
        const auto lead = static_cast<unsigned char>(text[i]);
        int length = 0;
        char32_t codepoint = 0;
        if (lead < 0x80)
        {
            length = 1;
            codepoint = lead;
        }
        else if ((lead & 0xe0) == 0xc0)
        {
            length = 2;
            codepoint = lead & 0x1f;
        }
        else if ((lead & 0xf0) == 0xe0)
        {
            length = 3;
            codepoint = lead & 0x0f;
        }
        else if ((lead & 0xf8) == 0xf0)
        {
            length = 4;
            codepoint = lead & 0x07;
        }
        // Length 0 means a stray continuation byte or a lead above 0xf7. The bounds test has to
        // come before the loop below, which reads ahead, so that a sequence cut short never runs
        // past the end.
        if (length == 0 || i + static_cast<std::size_t>(length) > text.size())
        {
            decoded.push_back(Replacement);
            ++i;
            continue;
        }
        bool isValid = true;
        for (int k = 1; k < length; ++k)
        {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if (!IsContinuation(next))
            {
                isValid = false;
                break;
            }
            // For the bytes E3 81 82, 0x3 becomes 0xc1 and then 0x3042.
            codepoint = (codepoint << 6) | (next & 0x3f);
        }
        // Overlong forms, surrogates and values past U+10FFFF are rejected like broken sequences.
        static constexpr char32_t Minimum[] = {0, 0, 0x80, 0x800, 0x10000};
        if (!isValid || codepoint < Minimum[length] || codepoint > 0x10ffff ||
            (codepoint >= 0xd800 && codepoint <= 0xdfff))
        {
            decoded.push_back(Replacement);
            // Steps over the lead alone, so C3 41 gives U+FFFD and then A instead of swallowing
            // the letter.
            ++i;
            continue;
        }
        decoded.push_back(codepoint);
        i += static_cast<std::size_t>(length);
    }
    return decoded;
}

std::string EncodeUtf8(std::u32string_view text)
{
    std::string encoded;
    encoded.reserve(text.size());
    for (char32_t c : text)
    {
        if (c < 0x80)
        {
            encoded.push_back(static_cast<char>(c));
        }
        else if (c < 0x800)
        {
            // The lead marker carries the high bits and the next byte the low six: 0xe9 becomes C3
            // A9.
            encoded.push_back(static_cast<char>(0xc0 | (c >> 6)));
            encoded.push_back(static_cast<char>(0x80 | (c & 0x3f)));
        }
        else if (c < 0x10000)
        {
            encoded.push_back(static_cast<char>(0xe0 | (c >> 12)));
            encoded.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3f)));
            encoded.push_back(static_cast<char>(0x80 | (c & 0x3f)));
        }
        else
        {
            encoded.push_back(static_cast<char>(0xf0 | (c >> 18)));
            encoded.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3f)));
            encoded.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3f)));
            encoded.push_back(static_cast<char>(0x80 | (c & 0x3f)));
        }
    }
    return encoded;
}

} // namespace fr
