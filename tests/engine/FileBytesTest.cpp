/*
 * Checks the two readers of whole files against real files made in a temporary folder. Each case
 * pairs a way to make a path with a size bound and the expected bytes or refusal, and both readers
 * must agree on it. A second test covers where they differ: a missing file fails the plain reader
 * but is an empty success for the other.
 */
#include "engine/core/FileBytes.h"

#include "platform/SpecialFiles.h"
#include "platform/TempFolder.h"

#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace fr
{
namespace
{

void WriteFile(const std::filesystem::path& path, const std::string& bytes)
{
    // The unnamed stream closes at the end of this statement, so the bytes are written out before
    // a reader opens the file; binary mode keeps them unaltered.
    std::ofstream(path, std::ios::binary) << bytes;
}

TEST(FileBytes, OnlyARegularFileWithinTheBoundIsRead)
{
    TempFolder folder;
    // The length is given because a plain C string would end at the NUL after 4 bytes. With it the
    // value holds 4 + 1 + 3 + 1 + 6 = 15 bytes, so the case bounded one lower expects 14 in its
    // message.
    const std::string binary("text\0and\xff bytes", 15);
    struct Case
    {
        const char* name;
        std::function<bool(const std::filesystem::path&)> make;
        std::size_t maxBytes;
        // What is read, or else why not.
        std::optional<std::string> bytes;
        // Looked for as a part of the error message; null where bytes are expected, as that branch
        // does not read it.
        const char* reason;
    };
    std::vector<Case> cases = {
        {"a file", [&](const auto& path) { return WriteFile(path, binary), true; }, 64, binary, nullptr},
        {"a file as large as the bound", [&](const auto& path) { return WriteFile(path, binary), true; },
         binary.size(), binary, nullptr},
        {"an empty file", [](const auto& path) { return WriteFile(path, ""), true; }, 64, "", nullptr},
        {"a file over the bound", [&](const auto& path) { return WriteFile(path, binary), true; },
         binary.size() - 1, std::nullopt, "it is larger than 14 bytes"},
        // Files of /proc say they are empty and are not: only the reading finds the bound.
        {"a file that says it is empty",
         [](const auto& path)
         {
             std::error_code error;
             std::filesystem::create_symlink("/proc/self/status", path, error);
             return !error;
         },
         16, std::nullopt, "it is larger than 16 bytes"},
        {"a folder", [](const auto& path) { return std::filesystem::create_directory(path); }, 64,
         std::nullopt, "it is a folder, not a file"},
    };
    for (const test::SpecialFile& special : test::c_SpecialFiles)
    {
        cases.push_back({special.name, special.make, 64, std::nullopt, special.reason});
    }
    int index = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A new number for each case, since a link, pipe or folder cannot be made over an existing
        // name.
        const std::filesystem::path path = folder.Path() / std::to_string(index++);
        ASSERT_TRUE(c.make(path));
        const Result<std::string> read = ReadFileBytes(path, c.maxBytes);
        const Result<std::optional<std::string>> present = ReadFileBytesIfPresent(path, c.maxBytes);
        if (c.bytes)
        {
            ASSERT_TRUE(read) << read.GetError();
            EXPECT_EQ(*read, *c.bytes);
            ASSERT_TRUE(present && present->has_value()) << present.GetError();
            EXPECT_EQ(**present, *c.bytes);
        }
        else
        {
            EXPECT_FALSE(read);
            EXPECT_NE(read.GetError().find(c.reason), std::string::npos) << read.GetError();
            EXPECT_FALSE(present);
            EXPECT_EQ(present.GetError(), read.GetError());
        }
    }
}

TEST(FileBytes, AMissingFileIsAFailureOnlyWhereOneIsExpected)
{
    TempFolder folder;
    const std::filesystem::path missing = folder.Path() / "missing";
    const Result<std::string> read = ReadFileBytes(missing, 64);
    EXPECT_EQ(read.GetError(), "cannot open the file (No such file or directory)");
    const Result<std::optional<std::string>> present = ReadFileBytesIfPresent(missing, 64);
    ASSERT_TRUE(present) << present.GetError();
    EXPECT_FALSE(present->has_value());
    WriteFile(folder.Path() / "plain", "text");
    // A regular file stands where a folder is needed, so the system reports a wrong path, not a
    // missing name, and the lenient reader must fail too.
    const Result<std::optional<std::string>> below =
        ReadFileBytesIfPresent(folder.Path() / "plain" / "below", 64);
    EXPECT_EQ(below.GetError(), "cannot open the file (Not a directory)") << "no missing file, a wrong path";
}

} // namespace
} // namespace fr
