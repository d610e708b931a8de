/*
 * Checks that PrintableText writes control characters as visible escapes but leaves tabs, other
 * text and cut-off UTF-8 alone, and that a logged warning gets the same treatment.
 */
#include "engine/core/PrintableText.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

namespace fr
{
namespace
{

TEST(PrintableText, WritesControlCharactersOutAndKeepsEverythingElse)
{
    // The length 8 keeps the embedded nul, where a bare literal would end. "31m" is a separate
    // literal because a hex escape would swallow its digits.
    const std::pair<std::string, std::string> cases[] = {
        {"plain text", "plain text"},
        {"tab\tstays", "tab\tstays"},
        {"\x1b[2Jclear", "\\x1b[2Jclear"},
        {"two\nlines\r", "two\\nlines\\r"},
        {std::string("nul\0byte", 8), "nul\\x00byte"},
        {"del\x7f", "del\\x7f"},
        {"\xc2\x9b"
         "31m",
         "\\u009b31m"},                             // the one-byte CSI in UTF-8
        {"ステージ \xc2\xa9", "ステージ \xc2\xa9"}, // Japanese and a copyright sign
        {"cut \xc2", "cut \xc2"},
    };
    for (const auto& [text, printable] : cases)
    {
        EXPECT_EQ(PrintableText(text), printable) << printable;
    }
}

TEST(PrintableText, TheLogWritesEveryLineThatWay)
{
    LogCapture log;
    Log::Warning("no button named \x1b]0;owned\x07 to click");
    EXPECT_EQ(log.Texts(), std::vector<std::string>{"no button named \\x1b]0;owned\\x07 to click"});
}

} // namespace
} // namespace fr
