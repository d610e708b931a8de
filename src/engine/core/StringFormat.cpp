/*
 * Builds text from a format string and its arguments. FormatText walks the string once, copies
 * literal runs, splits each braced item into an index, an alignment and a specifier, and passes
 * the chosen argument to FormatValue. That picks plain text, a custom digit pattern or a letter
 * specifier. Apart from 'G' and plain text, the number paths work on the magnitude and put the
 * minus sign on last, so padding, grouping and the test for zero see digits only.
 */
#include "engine/core/StringFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace fr
{
namespace
{

// Whole numbers below this magnitude convert to double exactly.
constexpr std::int64_t ExactRealLimit = std::int64_t{1} << 53;

std::string Digits(std::uint64_t value)
{
    return std::to_string(value);
}

// Expects bare digits with no sign. A comma goes in wherever the digits still to come are a
// multiple of three: in "1234567", 6 remain at i = 1 and 3 at i = 4, giving "1,234,567".
std::string GroupThousands(const std::string& digits)
{
    std::string grouped;
    const int count = static_cast<int>(digits.size());
    for (int i = 0; i < count; ++i)
    {
        if (i > 0 && (count - i) % 3 == 0)
        {
            grouped += ',';
        }
        grouped += digits[static_cast<std::size_t>(i)];
    }
    return grouped;
}

// printf's text of one number with a precision ("%.*f", "%.*g"), as long as it needs to be.
std::string PrintNumber(const char* format, int precision, double value)
{
    // The first call only measures; the second writes. Its size is one more than the text's
    // because snprintf also writes a terminator, which lands on the string's own.
    const int length = std::snprintf(nullptr, 0, format, precision, value);
    if (length <= 0)
    {
        return std::string();
    }
    std::string text(static_cast<std::size_t>(length), '\0');
    std::snprintf(text.data(), text.size() + 1, format, precision, value);
    return text;
}

// Fixed-point text of |value| with the given decimals, rounding half away from zero.
void SplitFixed(double value, int decimals, std::string& whole, std::string& fraction)
{
    const double magnitude = std::fabs(value);
    // Nudge by a relative epsilon so that 2.5 -> 3 and 0.125 -> 0.13, as authors expect.
    const double scale = std::pow(10.0, decimals);
    // 1.005 with two decimals is stored slightly low and scales to just under 100.5, so adding 0.5
    // alone would floor to 100. The nudge lifts the sum past 101, and the result is 1.01.
    const double rounded = std::floor(magnitude * scale + 0.5 + magnitude * scale * 1e-15) / scale;
    const std::string text = PrintNumber("%.*f", decimals, rounded);
    const std::size_t dot = text.find('.');
    whole = dot == std::string::npos ? text : text.substr(0, dot);
    fraction = dot == std::string::npos ? std::string() : text.substr(dot + 1);
}

bool IsNegative(const FormatArg& arg)
{
    if (const auto* i = std::get_if<std::int64_t>(&arg.Value()))
    {
        return *i < 0;
    }
    if (const auto* d = std::get_if<double>(&arg.Value()))
    {
        return *d < 0.0;
    }
    return false;
}

// std::get throws when the argument is text, so callers must rule text out first; FormatValue does
// so with its early return.
double AsReal(const FormatArg& arg)
{
    if (const auto* i = std::get_if<std::int64_t>(&arg.Value()))
    {
        return static_cast<double>(*i);
    }
    return std::get<double>(arg.Value());
}

std::string PlainText(const FormatArg& arg)
{
    if (const auto* s = std::get_if<std::string>(&arg.Value()))
    {
        return *s;
    }
    if (const auto* i = std::get_if<std::int64_t>(&arg.Value()))
    {
        return std::to_string(*i);
    }
    const double d = std::get<double>(arg.Value());
    if (std::isnan(d))
    {
        return "NaN";
    }
    if (std::isinf(d))
    {
        return d > 0 ? "Infinity" : "-Infinity";
    }
    // Fifteen significant digits hide binary rounding noise: the double sum 0.1 + 0.2 prints as
    // "0.3". The longest such text fits the buffer easily.
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.15g", d);
    return buffer;
}

// Custom numeric formats made of '0', '#', ',' and one '.': "00", "000", "0.00", "#,0".
std::string CustomNumber(const FormatArg& arg, std::string_view pattern)
{
    const std::size_t dot = pattern.find('.');
    const std::string_view wholePattern = pattern.substr(0, dot);
    const std::string_view fractionPattern =
        dot == std::string_view::npos ? std::string_view() : pattern.substr(dot + 1);
    // Each '0' before the dot asks for at least one digit, while '#' there adds nothing. After the
    // dot, '0' and '#' together cap the decimals and '0' alone sets how many must stay.
    int minWhole = 0;
    bool isGrouped = false;
    for (char c : wholePattern)
    {
        minWhole += c == '0' ? 1 : 0;
        isGrouped = isGrouped || c == ',';
    }
    int minFraction = 0;
    int maxFraction = 0;
    for (char c : fractionPattern)
    {
        minFraction += c == '0' ? 1 : 0;
        maxFraction += (c == '0' || c == '#') ? 1 : 0;
    }
    std::string whole;
    std::string fraction;
    const auto* integer = std::get_if<std::int64_t>(&arg.Value());
    if (integer != nullptr && maxFraction == 0 && *integer > -ExactRealLimit && *integer < ExactRealLimit)
    {
        // Whole numbers need no rounding: skip the real-number text round trip (HUD counters
        // take this path every time they change).
        whole = Digits(static_cast<std::uint64_t>(*integer < 0 ? -*integer : *integer));
    }
    else
    {
        SplitFixed(AsReal(arg), maxFraction, whole, fraction);
    }
    // Drops optional zeros only: with "0.0#", 1.5 arrives as "50" and is cut to "5", while 2
    // arrives as "00" and keeps one zero, giving "2.0".
    while (static_cast<int>(fraction.size()) > minFraction && !fraction.empty() && fraction.back() == '0')
    {
        fraction.pop_back();
    }
    // With no '0' before the dot, a zero whole part vanishes: "#.0" writes 0.5 as ".5", and "#"
    // writes 0 as an empty text.
    if (whole == "0" && minWhole == 0)
    {
        whole.clear();
    }
    while (static_cast<int>(whole.size()) < minWhole)
    {
        whole.insert(whole.begin(), '0');
    }
    // Grouping follows the padding so that added zeros are grouped too: "0,000" writes 7 as
    // "0,007".
    if (isGrouped)
    {
        whole = GroupThousands(whole);
    }
    std::string text = whole;
    if (!fraction.empty())
    {
        text += '.' + fraction;
    }
    // Judged on the finished digits, so a value that rounds away loses its sign: -0.004 with
    // "0.00" gives "0.00".
    const bool isZero = text.find_first_not_of("0.,") == std::string::npos;
    if (IsNegative(arg) && !isZero)
    {
        text.insert(text.begin(), '-');
    }
    return text;
}

bool IsCustomPattern(std::string_view specifier)
{
    for (char c : specifier)
    {
        if (c != '0' && c != '#' && c != '.' && c != ',')
        {
            return false;
        }
    }
    return !specifier.empty();
}

} // namespace

std::string FormatValue(const FormatArg& value, std::string_view specifier)
{
    if (specifier.empty() || std::holds_alternative<std::string>(value.Value()))
    {
        return PlainText(value);
    }
    if (IsCustomPattern(specifier))
    {
        return CustomNumber(value, specifier);
    }
    const char kind = static_cast<char>(specifier[0] & ~0x20); // upper case
    // -1 marks a missing count, which differs from a count of 0: "N" gives two decimals, "N0"
    // none.
    int precision = -1;
    if (specifier.size() > 1)
    {
        precision = 0;
        for (char c : specifier.substr(1))
        {
            // One stray character drops the whole specifier: "F2x" prints the value as plain text.
            if (c < '0' || c > '9')
            {
                return PlainText(value);
            }
            precision = precision * 10 + (c - '0');
        }
    }
    const bool isNegative = IsNegative(value);
    switch (kind)
    {
    case 'D':
    {
        const auto* whole = std::get_if<std::int64_t>(&value.Value());
        if (whole == nullptr)
        {
            return PlainText(value);
        }
        // Negating the lowest int64 directly would overflow. Adding 1 first keeps the negation in
        // range, and the last 1 is added unsigned: -5 becomes -4, then 4, then 5.
        const std::uint64_t magnitude =
            *whole < 0 ? static_cast<std::uint64_t>(-(*whole + 1)) + 1 : static_cast<std::uint64_t>(*whole);
        std::string digits = Digits(magnitude);
        // The count covers the digits and not the sign, so "D3" writes -7 as "-007".
        while (static_cast<int>(digits.size()) < precision)
        {
            digits.insert(digits.begin(), '0');
        }
        return isNegative ? "-" + digits : digits;
    }
    case 'F':
    case 'N':
    {
        const int decimals = precision < 0 ? 2 : precision;
        std::string whole;
        std::string fraction;
        SplitFixed(AsReal(value), decimals, whole, fraction);
        if (kind == 'N')
        {
            whole = GroupThousands(whole);
        }
        std::string text = fraction.empty() ? whole : whole + "." + fraction;
        const bool isZero = text.find_first_not_of("0.,") == std::string::npos;
        return isNegative && !isZero ? "-" + text : text;
    }
    case 'G':
    {
        // Significant digits as C's %g writes them; without a count, the fewest that read back as
        // the same number. The specifier's case is the exponent's: "1E+20" or "1e+20".
        const double real = AsReal(value);
        if (!std::isfinite(real))
        {
            return PlainText(value);
        }
        const char* const print = specifier[0] == 'G' ? "%.*G" : "%.*g";
        if (precision >= 0)
        {
            // No double has more than 767 significant digits; more adds nothing.
            return PrintNumber(print, std::min(precision, 800), real);
        }
        std::string text;
        // Seventeen significant digits identify any finite double, so the loop ends with a text
        // that reads back. 0.12 gives "0.1" at one digit, which fails, then "0.12".
        for (int digits = 1; digits <= 17; ++digits)
        {
            text = PrintNumber(print, digits, real);
            if (std::strtod(text.c_str(), nullptr) == real)
            {
                break;
            }
        }
        return text;
    }
    default:
        return PlainText(value);
    }
}

std::string FormatText(std::string_view format, std::initializer_list<FormatArg> args)
{
    std::string out;
    out.reserve(format.size() + 8);
    std::size_t i = 0;
    while (i < format.size())
    {
        const char c = format[i];
        if (c == '}' && i + 1 < format.size() && format[i + 1] == '}')
        {
            out += '}';
            i += 2;
            continue;
        }
        // A lone '}' comes this way too. Searching from i + 1 steps past it, so the loop moves on
        // and the brace is copied as text.
        if (c != '{')
        {
            // Copy the literal run up to the next brace in one go.
            const std::size_t brace = format.find_first_of("{}", i + 1);
            const std::size_t end = brace == std::string_view::npos ? format.size() : brace;
            out.append(format.substr(i, end - i));
            i = end;
            continue;
        }
        // Must be tested before an item is read: "{{0}}" gives "{0}" and uses no argument.
        if (i + 1 < format.size() && format[i + 1] == '{')
        {
            out += '{';
            i += 2;
            continue;
        }
        const std::size_t close = format.find('}', i);
        if (close == std::string_view::npos)
        {
            out.append(format.substr(i));
            break;
        }
        const std::string_view item = format.substr(i + 1, close - i - 1);
        // The specifier is cut off before the comma is sought, so the comma in "{0:#,0}" is not
        // taken for an alignment. "{0,5:00}" splits into index 0, alignment 5 and specifier "00".
        const std::size_t colon = item.find(':');
        const std::string_view head = item.substr(0, colon);
        const std::string_view specifier = colon == std::string_view::npos ? "" : item.substr(colon + 1);
        const std::size_t comma = head.find(',');
        const std::string_view indexText = head.substr(0, comma);
        int index = 0;
        int alignment = 0;
        bool isValid = !indexText.empty();
        for (char d : indexText)
        {
            isValid = isValid && d >= '0' && d <= '9';
            index = index * 10 + (d - '0');
        }
        if (isValid && comma != std::string_view::npos)
        {
            std::string_view alignText = head.substr(comma + 1);
            const bool isLeft = !alignText.empty() && alignText[0] == '-';
            alignText = isLeft ? alignText.substr(1) : alignText;
            isValid = !alignText.empty();
            for (char d : alignText)
            {
                isValid = isValid && d >= '0' && d <= '9';
                alignment = alignment * 10 + (d - '0');
            }
            alignment = isLeft ? -alignment : alignment;
        }
        if (!isValid || index >= static_cast<int>(args.size()))
        {
            out.append(format.substr(i, close - i + 1));
            i = close + 1;
            continue;
        }
        std::string text = FormatValue(args.begin()[index], specifier);
        const int width = alignment < 0 ? -alignment : alignment;
        // A width only pads and never cuts. For 42, an alignment of 5 gives a pad of 3, placed
        // before the number; -5 puts the three spaces after it.
        const int pad = width - static_cast<int>(text.size());
        if (pad > 0)
        {
            text = alignment > 0 ? std::string(static_cast<std::size_t>(pad), ' ') + text
                                 : text + std::string(static_cast<std::size_t>(pad), ' ');
        }
        out += text;
        i = close + 1;
    }
    return out;
}

} // namespace fr
