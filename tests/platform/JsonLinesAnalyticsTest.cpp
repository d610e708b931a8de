/*
 * Writes analytics events into a temporary folder and parses the file back, one JSON object per
 * line. The checks cover appending across instances, entry order, repair of invalid UTF-8, and
 * failures that may log one line however many events follow. The failure cases come from a table
 * whose functions spoil the folder before the writer is made.
 */
#include "platform/JsonLinesAnalytics.h"

#include "engine/core/Log.h"
#include "platform/TempFolder.h"
#include "platform/UnprivilegedScope.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <string>
#include <vector>

namespace fr
{
namespace
{

// The ordered JSON type keeps entries as they stand in the file, where the plain one would sort
// them by key and hide a wrong order. A malformed line makes parse throw, which fails the test; a
// file that cannot be opened gives an empty list.
std::vector<nlohmann::ordered_json> ReadEvents(const std::filesystem::path& path)
{
    std::vector<nlohmann::ordered_json> events;
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);)
    {
        events.push_back(nlohmann::ordered_json::parse(line));
    }
    return events;
}

TEST(JsonLinesAnalytics, EachEventIsOneLineKeptAcrossRuns)
{
    TempFolder folder;
    {
        JsonLinesAnalytics analytics(folder.Path());
        analytics.CustomEvent("Loaded SaveData", {{"Start day", std::int64_t{2735}}});
    }
    {
        // A second writer on the same folder must append: one event from the first run and two
        // from this one make the 3 expected below.
        JsonLinesAnalytics analytics(folder.Path());
        analytics.LevelComplete(9);
        analytics.CustomEvent(
            "Mixed", {{"z", 1.5}, {"a", std::string("text \"quoted\"\nline")}, {"m", std::int64_t{-3}}});
    }
    const auto events = ReadEvents(folder.Path() / "analytics.jsonl");
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0]["kind"], "custom");
    EXPECT_EQ(events[0]["name"], "Loaded SaveData");
    EXPECT_EQ(events[0]["values"].dump(), R"({"Start day":2735})");
    EXPECT_TRUE(std::regex_match(events[0]["time"].get<std::string>(),
                                 std::regex(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)")));
    EXPECT_EQ(events[1]["kind"], "level_complete");
    EXPECT_EQ(events[1]["level_index"], 9);
    // Entries keep the order the game gave them.
    EXPECT_EQ(events[2]["values"].dump(), R"({"z":1.5,"a":"text \"quoted\"\nline","m":-3})");
}

TEST(JsonLinesAnalytics, TextThatIsNotUtf8IsRepairedNotLost)
{
    TempFolder folder;
    JsonLinesAnalytics analytics(folder.Path());
    // The byte ff never occurs in UTF-8, and c3 opens a two-byte sequence that ends too early.
    // Each must come back as U+FFFD, which is ef bf bd in UTF-8.
    analytics.CustomEvent("bad \xff name", {{"v", std::string("\xc3")}});
    const auto events = ReadEvents(folder.Path() / "analytics.jsonl");
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["name"], "bad \xef\xbf\xbd name");
    EXPECT_EQ(events[0]["values"]["v"], "\xef\xbf\xbd");
}

TEST(JsonLinesAnalytics, WriteFailuresAreLoggedOnceAndNeverReachTheGame)
{
    struct Case
    {
        const char* name;
        void (*prepare)(const std::filesystem::path& folder);
        const char* reason;
        bool isUnprivileged;
    };
    // Opening /dev/full succeeds and each write to it fails, so the first case fails while
    // writing; the second fails because the file cannot be created in its folder.
    const Case cases[] = {
        {"disk full",
         [](const std::filesystem::path& folder)
         { std::filesystem::create_symlink("/dev/full", folder / JsonLinesAnalytics::FileName); },
         "No space left on device", false},
        {"read-only folder",
         [](const std::filesystem::path& folder)
         {
             std::filesystem::permissions(folder, std::filesystem::perms::owner_write,
                                          std::filesystem::perm_options::remove);
             // Others get every right here and lose write again below, which leaves them reading
             // and entering only.
             std::filesystem::permissions(folder, std::filesystem::perms::others_all,
                                          std::filesystem::perm_options::add);
             std::filesystem::permissions(folder, std::filesystem::perms::others_write,
                                          std::filesystem::perm_options::remove);
         },
         "Permission denied", true},
    };
    for (const Case& c : cases)
    {
        TempFolder folder;
        c.prepare(folder.Path());
        // Declared after the folder, so it ends first and the folder is cleaned up with the
        // original rights.
        std::optional<UnprivilegedScope> unprivileged;
        if (c.isUnprivileged)
        {
            unprivileged.emplace();
        }
        LogCapture capture;
        JsonLinesAnalytics analytics(folder.Path());
        // Three events fail in a row, yet the log may hold a single line about it.
        analytics.LevelComplete(1);
        analytics.CustomEvent("Loaded SaveData", {});
        analytics.LevelComplete(2);
        const auto lines = capture.Texts();
        ASSERT_EQ(lines.size(), 1u) << c.name;
        EXPECT_TRUE(lines[0].starts_with("Analytics cannot be written")) << c.name << ": " << lines[0];
        EXPECT_NE(lines[0].find(c.reason), std::string::npos) << c.name << ": " << lines[0];
    }
}

} // namespace
} // namespace fr
