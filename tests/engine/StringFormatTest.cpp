/*
 * Pins the text that Format makes from composite items such as {0:00}: first a table of
 * well-formed items, then items it cannot fill or read. The results are computed while the table
 * is built, and the loop only compares them.
 */
#include "engine/core/StringFormat.h"

#include <gtest/gtest.h>

namespace fr
{
namespace
{

struct FormatCase
{
    // Printed when a case fails, not passed to Format; some entries describe the case instead of
    // giving its format.
    const char* format;
    std::string expected;
    std::string actual;
};

TEST(StringFormat, CompositeItemsAsAuthoredTextsUseThem)
{
    // On rounding: 83.5 lies exactly halfway and gives 84, while 2.45 is stored slightly above its
    // decimal value and so gives 2.5. The float 280.1f is really 280.100006..., which nine digits
    // show; 0.02f rounds to 0.0200000 at six digits and loses its zeros.
    const FormatCase cases[] = {
        {"{0} / {1}", "3 / 12", Format("{0} / {1}", 3, 12)},
        {"STAGE {0}", "STAGE 7", Format("STAGE {0}", 7)},
        {"{0:00}:", "01:", Format("{0:00}:", 1)},
        {"{0:00}.", "23.", Format("{0:00}.", 23)},
        {"{0:00} wide value", "123", Format("{0:00}", 123)},
        {"PerfectRarity{0:000}", "PerfectRarity007", Format("PerfectRarity{0:000}", 7)},
        {"m_LootBoxValues2nd{0:000}", "m_LootBoxValues2nd049", Format("m_LootBoxValues2nd{0:000}", 49)},
        {"UnlockVehicle{0:00}", "UnlockVehicle23", Format("UnlockVehicle{0:00}", 23)},
        {"{0:00} of a real rounds", "84", Format("{0:00}", 83.5)},
        {"{0:0.00}", "3.14", Format("{0:0.00}", 3.14159)},
        {"{0:N0}", "12,345", Format("{0:N0}", 12345)},
        {"{0:D3}", "-042", Format("{0:D3}", -42)},
        {"{0:F1}", "2.5", Format("{0:F1}", 2.45)},
        {"{0,4}|{1,-3}|", "  ab|c  |", Format("{0,4}|{1,-3}|", "ab", "c")},
        {"{{literal}} {0}", "{literal} x", Format("{{literal}} {0}", "x")},
        {"a real without specifier", "1.5", Format("{0}", 1.5)},
        {"negative zero-padded", "-05", Format("{0:00}", -5)},
        {"{0:#} of zero shows nothing", "", Format("{0:#}", 0)},
        {"{0:#} of a negative whole", "-3", Format("{0:#}", -3)},
        {"{0:#,0}", "1,234,567", Format("{0:#,0}", 1234567)},
        {"a lone closing brace", "a } b 5", Format("a } b {0}", 5)},
        {"{0:g9} of a float keeps its every digit", "280.100006", Format("{0:g9}", 280.1f)},
        {"{0:g6} drops trailing zeros", "0.02", Format("{0:g6}", 0.02f)},
        {"{0:G} is the shortest that reads back", "0.1", Format("{0:G}", 0.1)},
        {"{0:G3} of a large number", "1.23E+20", Format("{0:G3}", 1.234e20)},
        {"{0:g6} of a small number", "1e-06", Format("{0:g6}", 1e-6)},
        {"{0:G40} of a large number", "1.797693134862315708145274237317043567981E+308",
         Format("{0:G40}", 1.7976931348623157e308)},
    };
    for (const FormatCase& c : cases)
    {
        EXPECT_EQ(c.actual, c.expected) << c.format;
    }
}

TEST(StringFormat, BadItemsAreCopiedThrough)
{
    // Item 1 has no argument and stays as written, while {0} in the same text is still filled.
    EXPECT_EQ(Format("{1} and {0}", 5), "{1} and 5");
    EXPECT_EQ(Format("{x}", 5), "{x}");
    EXPECT_EQ(Format("open {0", 5), "open {0");
    // Unlike the items above, one with an unknown specifier is not copied: its value is printed
    // plainly.
    EXPECT_EQ(Format("{0:Q}", 5), "5");
}

} // namespace
} // namespace fr
