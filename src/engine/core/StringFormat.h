#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

namespace fr
{

// One argument of a composite format: a whole number, a real number or a text.
class FormatArg
{
public:
    FormatArg(int value) : m_value(static_cast<std::int64_t>(value)) {}
    FormatArg(long value) : m_value(static_cast<std::int64_t>(value)) {}
    FormatArg(long long value) : m_value(static_cast<std::int64_t>(value)) {}
    FormatArg(unsigned value) : m_value(static_cast<std::int64_t>(value)) {}
    FormatArg(float value) : m_value(static_cast<double>(value)) {}
    FormatArg(double value) : m_value(value) {}
    FormatArg(const char* value) : m_value(std::string(value)) {}
    FormatArg(std::string_view value) : m_value(std::string(value)) {}
    FormatArg(const std::string& value) : m_value(value) {}

    const std::variant<std::int64_t, double, std::string>& Value() const { return m_value; }

private:
    std::variant<std::int64_t, double, std::string> m_value;
};

// Composite formatting as the game's authored texts write it: "{0} / {1}", "STAGE {0}",
// "{0:00}:", "PerfectRarity{0:000}", "{0,5}", "{0:0.0}", "{0:N0}", "{0:D3}", "{0:F2}", and "{0:G9}"
// (significant digits, as C's %.9g; "{0:G}" the fewest that read back as the same number).
// "{{" and "}}" are literal braces. An item that names a missing argument or cannot be read is
// copied through unchanged, so a bad authored text shows up on screen instead of crashing.
std::string FormatText(std::string_view format, std::initializer_list<FormatArg> args);

template <class... Args>
std::string Format(std::string_view format, const Args&... args)
{
    return FormatText(format, {FormatArg(args)...});
}

// One value with one format specifier (the part after ':'), such as "00" or "N0".
std::string FormatValue(const FormatArg& value, std::string_view specifier);

} // namespace fr
