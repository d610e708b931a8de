/*
 * Checks which addresses may be opened, how the language is chosen, and how an external opener
 * program is started and its outcome reported. The desktop tests swap the real opener for small
 * shell scripts in a temporary folder, and learn what happened from the return value, the captured
 * log and the files those scripts leave. Language tests set the locale variables themselves, so
 * the machine's own settings do not decide the result. These scripts and the signal call need a
 * POSIX system.
 */
#include "engine/core/Log.h"
#include "platform/DesktopAppServices.h"
#include "platform/RecordingAppServices.h"
#include "platform/ScopedEnvironment.h"
#include "platform/TempFolder.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <sstream>
#include <thread>

namespace fr
{
namespace
{

using test::ScopedEnvironment;

TEST(AppServices, OnlyWebAndStoreAddressesAreOpenable)
{
    // Schemes match in any letter case, but the address must start with one, go on with "//" and
    // have something after it. Spaces and line breaks are refused wherever they stand. Characters
    // special to a shell are accepted, since the opener receives the address as a plain argument.
    const std::pair<const char*, bool> cases[] = {
        {"https://fingertiprally.org/privacy/en", true},
        {"http://fingertiprally.org/privacy/ja", true},
        {"market://details?id=org.fingertiprally.game", true},
        {"HTTPS://FINGERTIPRALLY.ORG/", true},
        {"https://example.org/a?b=1&c=$(touch${IFS}x);'q'", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.org/", false},
        {"mailto:someone@example.org", false},
        {"httpsx://example.org", false},
        {" https://example.org", false},
        {"-https://example.org", false},
        {"https://example.org/a b", false},
        {"https://example.org/\nInjected log line", false},
        {"https://", false},
        {"https:example.org", false},
        {"", false},
    };
    for (const auto& [address, isOpenable] : cases)
    {
        EXPECT_EQ(AppServices::IsOpenableAddress(address), isOpenable) << address;
    }
}

struct LanguageCase
{
    const char* languageOverride;
    const char* locale;
    const char* expected;
};

TEST(DesktopAppServices, LanguageFollowsTheDesktopUnlessTheOptionSetsIt)
{
    // Only the language part of a locale counts: region, encoding and modifier are dropped and
    // case is ignored, so "fr_FR.UTF-8@euro" gives "fr". C and POSIX name no language and give
    // "en". A non-empty override wins over the locale.
    const LanguageCase cases[] = {
        {"", "ja_JP", "ja"},         {"", "fr_FR.UTF-8@euro", "fr"},
        {"", "EN_gb", "en"},         {"", "C.UTF-8", "en"},
        {"", "POSIX", "en"},         {"en", "ja_JP", "en"},
        {"ja", "en_US.UTF-8", "ja"},
    };
    for (const LanguageCase& c : cases)
    {
        // LC_ALL outranks the other locale variables, so setting it alone is enough to fix the
        // outcome.
        ScopedEnvironment all("LC_ALL", c.locale);
        EXPECT_EQ(DesktopAppServices({.languageOverride = c.languageOverride}).GetSystemLanguage(),
                  c.expected)
            << c.languageOverride << " / " << c.locale;
    }
}

// One set of the four variables, where a null pointer stands for a variable that is not set. An
// empty string counts as unset too: with LC_ALL and LC_MESSAGES empty, LANG decides. LANGUAGE may
// hold a list, and "ja:en" yields its first entry.
struct LocaleEnvironmentCase
{
    const char* all;
    const char* messages;
    const char* lang;
    const char* language;
    const char* expected;
};

TEST(DesktopAppServices, LanguageFromTheLocaleEnvironment)
{
    // LC_ALL over LC_MESSAGES over LANG, LANGUAGE only when none of them is set.
    const LocaleEnvironmentCase cases[] = {
        {nullptr, nullptr, "ja_JP.UTF-8", nullptr, "ja"},
        {nullptr, nullptr, "C", nullptr, "en"},
        {"en_US.UTF-8", "ja_JP.UTF-8", "ja_JP.UTF-8", nullptr, "en"},
        {nullptr, "ja_JP.UTF-8", "en_US.UTF-8", nullptr, "ja"},
        {"", "", "ja_JP.UTF-8", "en", "ja"},
        {nullptr, nullptr, nullptr, "ja:en", "ja"},
        {nullptr, nullptr, nullptr, nullptr, "en"},
    };
    for (const LocaleEnvironmentCase& c : cases)
    {
        ScopedEnvironment all("LC_ALL", c.all);
        ScopedEnvironment messages("LC_MESSAGES", c.messages);
        ScopedEnvironment lang("LANG", c.lang);
        ScopedEnvironment language("LANGUAGE", c.language);
        // The message spells out the whole combination, with "-" for null, because streaming a
        // null char pointer is undefined.
        EXPECT_EQ(DesktopAppServices().GetSystemLanguage(), c.expected)
            << (c.all ? c.all : "-") << " / " << (c.messages ? c.messages : "-") << " / "
            << (c.lang ? c.lang : "-") << " / " << (c.language ? c.language : "-");
    }
}

TEST(DesktopAppServices, UnknownLanguageOptionIsReportedAndIgnored)
{
    // A Japanese locale makes the fallback visible: "ja" can only come from the environment, while
    // "en" is also the default.
    ScopedEnvironment all("LC_ALL", "ja_JP");
    LogCapture capture;
    EXPECT_EQ(DesktopAppServices({.languageOverride = "de"}).GetSystemLanguage(), "ja");
    EXPECT_TRUE(capture.Contains("--lang de is not a language of the game"));
}

TEST(DesktopAppServices, PackageIdentifierIsASetting)
{
    EXPECT_EQ(DesktopAppServices().GetPackageIdentifier(), "org.fingertiprally.game");
    EXPECT_EQ(DesktopAppServices({.languageOverride = {}, .packageIdentifier = "org.example.other"})
                  .GetPackageIdentifier(),
              "org.example.other");
}

// An opener that writes how many arguments it got, and each of them, to opened.txt.
std::filesystem::path WriteRecordingOpener(const TempFolder& folder)
{
    const auto script = folder.Path() / "opener";
    // The script writes to a .part file and renames it when done. The rename puts the finished
    // file in place in one go, so whoever waits for opened.txt never reads half of it.
    std::ofstream(script)
        << "#!/bin/sh\n"
           "out=\"$(dirname \"$0\")/opened\"\n"
           "printf '%s\\n' \"$#\" \"$@\" > \"$out.part\" && mv \"$out.part\" \"$out.txt\"\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    return script;
}

// The opener runs on its own; waiting for its file is no timing assertion.
std::string WaitForFile(const std::filesystem::path& path)
{
    // Gives up after 1000 pauses of 10 ms, about ten seconds. If the file never appears, the
    // result is an empty string and the caller's comparison fails instead of hanging.
    for (int i = 0; i < 1000 && !std::filesystem::exists(path); ++i)
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(DesktopAppServices, WebAddressGoesToTheOpenerAsOneArgument)
{
    TempFolder folder;
    // Designated initialisers must follow the order in which the settings are declared, so new
    // fields have to be slotted in accordingly.
    DesktopAppServices services({.languageOverride = {},
                                 .packageIdentifier = "org.fingertiprally.game",
                                 .urlOpener = WriteRecordingOpener(folder).string()});
    const std::string address = "https://example.org/a?b=1&c=$(touch${IFS}pwned);'q'`id`|x";
    EXPECT_TRUE(services.OpenUrl(address));
    // The leading 1 is the argument count the script saw. An address split at a special character,
    // or an extra option, would change it, and an expanded one would differ in the second line.
    EXPECT_EQ(WaitForFile(folder.Path() / "opened.txt"), "1\n" + address + "\n");
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "pwned"));
}

// An opener that ends as the test asks, after an optional pause.
std::filesystem::path WriteOpener(const TempFolder& folder, const std::string& body)
{
    const auto script = folder.Path() / "opener";
    // The stream is a temporary that closes at the end of this statement. The script has to be
    // complete and closed before it is run, as Linux refuses to execute a file still open for
    // writing.
    std::ofstream(script) << "#!/bin/sh\n" << body << "\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    return script;
}

// What the opener script does, what OpenUrl should return for it, and a piece of text the log must
// contain.
struct OpenerCase
{
    const char* body;
    bool isOpened;
    const char* logged;
};

TEST(DesktopAppServices, AnOpenerThatFailsIsReportedAndOneStillRunningCountsAsOpened)
{
    // In the last case the shell notes its process id and then becomes sleep through exec, so the
    // id in the file belongs to the sleeping process itself. Signal 15 in the case before is
    // SIGTERM.
    const OpenerCase cases[] = {
        {"exit 0", true, "Opened https://example.org/"},
        {"exit 4", false, "opener exited with status 4"},
        {"kill -TERM $$", false, "opener was ended by signal 15"},
        // Waited for no longer than the setting: the browser it started is still open.
        {"echo $$ > \"$0.pid\"; exec sleep 30 >/dev/null 2>&1", true, "Opened https://example.org/ ("},
    };
    for (const OpenerCase& c : cases)
    {
        SCOPED_TRACE(c.body);
        TempFolder folder;
        // The wait of 300 ms is far shorter than the 30 seconds of sleep, so the last case is
        // still running when OpenUrl returns.
        DesktopAppServices services({.languageOverride = {},
                                     .packageIdentifier = "org.fingertiprally.game",
                                     .urlOpener = WriteOpener(folder, c.body).string(),
                                     .openerWait = std::chrono::milliseconds(300)});
        LogCapture capture;
        EXPECT_EQ(services.OpenUrl("https://example.org/"), c.isOpened);
        EXPECT_TRUE(capture.Contains(c.logged));
        // Only the sleeping opener writes this file; for the other cases the stream fails to open
        // and the block is skipped.
        if (std::ifstream pid(folder.Path() / "opener.pid"); pid)
        {
            int opener = 0;
            // The id must be positive: kill with 0 would signal the test's own process group, and
            // a negative number would address another group.
            if (pid >> opener && opener > 0)
            {
                kill(opener, SIGTERM);
            }
        }
    }
}

TEST(DesktopAppServices, OtherAddressesAreRefusedAndStoreAddressesLogged)
{
    TempFolder folder;
    DesktopAppServices services({.languageOverride = {},
                                 .packageIdentifier = "org.fingertiprally.game",
                                 .urlOpener = WriteRecordingOpener(folder).string()});
    LogCapture capture;
    EXPECT_FALSE(services.OpenUrl("file:///etc/passwd"));
    EXPECT_TRUE(capture.Contains("Refused to open \"file:///etc/passwd\""));
    EXPECT_FALSE(services.OpenUrl("https://example.org/\nforged line"));
    // The line break is logged as a question mark, which keeps the refused address within a single
    // log line.
    EXPECT_TRUE(capture.Contains("Refused to open \"https://example.org/?forged line\""));

    // Nothing on the desktop shows a store page, and the opener never sees one.
    EXPECT_FALSE(services.OpenUrl("market://details?id=org.fingertiprally.game"));
    EXPECT_TRUE(capture.Contains("The store page market://details?id=org.fingertiprally.game is not opened"));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "opened.txt"));
}

TEST(DesktopAppServices, MissingOpenerIsReported)
{
    DesktopAppServices services({.languageOverride = {},
                                 .packageIdentifier = "org.fingertiprally.game",
                                 .urlOpener = "/nonexistent/opener"});
    LogCapture capture;
    // A program that cannot be started makes the call itself return false, and the log gives the
    // system's reason.
    EXPECT_FALSE(services.OpenUrl("https://example.org/"));
    EXPECT_TRUE(capture.Contains("/nonexistent/opener cannot be started (No such file or directory)"));
}

TEST(RecordingAppServices, RemembersEveryRequestAndAppliesTheSameRule)
{
    RecordingAppServices services;
    services.SetSystemLanguage("ja");
    EXPECT_EQ(services.GetSystemLanguage(), "ja");
    // Unlike the desktop version, the recorder accepts a store address, since it only notes the
    // request.
    EXPECT_TRUE(services.OpenUrl("market://details?id=" + services.GetPackageIdentifier()));
    EXPECT_FALSE(services.OpenUrl("file:///x"));
    // The refused address is in the list as well, so a test can see what was asked for and not
    // just what was allowed.
    EXPECT_EQ(services.GetRequestedUrls(),
              (std::vector<std::string>{"market://details?id=org.fingertiprally.game", "file:///x"}));
}

} // namespace
} // namespace fr
