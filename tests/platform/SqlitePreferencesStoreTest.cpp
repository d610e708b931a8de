/*
 * Tests the preferences store against real SQLite files in temporary folders. Most tests save
 * through one store, let it close, change the file or its folder from outside, then open a second
 * store and look at its values, its log lines and the files left behind. The helpers read and
 * write the file without the store, so that its own view is checked against an independent one.
 * Scopes matter throughout: where a store is closed decides what has reached the main file, and a
 * log capture has to exist before the store whose opening it watches.
 */
#include "platform/SqlitePreferencesStore.h"

#include "engine/core/Log.h"
#include "platform/TempFolder.h"
#include "platform/UnprivilegedScope.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <limits>
#include <regex>
#include <sqlite3.h>
#include <string>
#include <vector>

namespace fr
{
namespace
{

std::filesystem::path StorePath(const TempFolder& folder)
{
    return folder.Path() / SqlitePreferencesStore::FileName;
}

// A file that cannot be opened gives an empty string, not an error.
std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::filesystem::path& path, const std::string& bytes)
{
    // The unnamed stream closes with the statement, so the whole text is in the file before a
    // store opens it.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Runs statements on the file directly, as the sqlite3 shell would.
void RunSql(const std::filesystem::path& path, const char* sql)
{
    // Opening creates the database when the path is free, which the damage cases rely on after
    // removing the store. A failed open ends only this helper; the calling test runs on with the
    // failure recorded.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.string().c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Gives the first column of each row as text, with SQL NULL shown as "NULL". The file is opened
// read-only, so looking cannot create or change it; a failed open or query reports nothing and
// shows up as missing rows.
std::vector<std::string> QueryColumn(const std::filesystem::path& path, const char* sql)
{
    sqlite3* db = nullptr;
    std::vector<std::string> rows;
    if (sqlite3_open_v2(path.string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK)
    {
        sqlite3_exec(
            db, sql,
            [](void* out, int, char** values, char**)
            {
                static_cast<std::vector<std::string>*>(out)->emplace_back(values[0] != nullptr ? values[0]
                                                                                               : "NULL");
                // A nonzero return would make SQLite abort the query after this row.
                return 0;
            },
            &rows, nullptr);
    }
    // SQLite usually hands back a handle even when the open fails, so it is closed on both paths;
    // closing null does nothing.
    sqlite3_close(db);
    return rows;
}

std::vector<std::filesystem::path> KeptAside(const TempFolder& folder)
{
    std::vector<std::filesystem::path> kept;
    // Date and time, then a number when that name is already taken. The whole file name has to
    // match, so a file with a further suffix such as -wal is not counted.
    const std::regex pattern(R"(preferences\.sqlite3\.damaged-\d{8}-\d{6}(-\d+)?)");
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
    {
        if (std::regex_match(entry.path().filename().string(), pattern))
        {
            kept.push_back(entry.path());
        }
    }
    // Directory iteration has no set order.
    std::sort(kept.begin(), kept.end());
    return kept;
}

TEST(SqlitePreferencesStore, SavedValuesSurviveReopening)
{
    TempFolder folder;
    {
        SqlitePreferencesStore store(folder.Path());
        EXPECT_TRUE(store.IsWritable());
        EXPECT_FALSE(store.HasKey("Level"));
        EXPECT_EQ(store.GetInt("Level", 1), 1);
        store.SetInt("Level", 12);
        store.SetInt("Money", std::numeric_limits<int>::max());
        store.SetInt("m_StartDay", std::numeric_limits<int>::min());
        store.SetInt("Level", 13);
        EXPECT_EQ(store.GetInt("Level", 1), 13);
        EXPECT_TRUE(store.Save());
    }
    // The first store is gone by now, so these values come from the file. The int limits show that
    // neither end of the range is cut or wrapped on the way through SQLite's 64-bit integers.
    SqlitePreferencesStore store(folder.Path());
    EXPECT_TRUE(store.HasKey("Level"));
    EXPECT_EQ(store.GetInt("Level", 1), 13);
    EXPECT_EQ(store.GetInt("Money", 0), std::numeric_limits<int>::max());
    EXPECT_EQ(store.GetInt("m_StartDay", 0), std::numeric_limits<int>::min());
    EXPECT_EQ(store.GetInt("VehicleNo", -7), -7);
}

TEST(SqlitePreferencesStore, FileIsThePlainTableOthersCanRead)
{
    TempFolder folder;
    {
        SqlitePreferencesStore store(folder.Path());
        store.SetInt("UnlockVehicle03", 1);
        // The quote would end the string early if the key were pasted into a statement; it has to
        // come back as ordinary text, with the table still there.
        store.SetInt("key'); DROP TABLE preferences; --", 5);
        ASSERT_TRUE(store.Save());
    }
    // The second row is the index SQLite makes by itself for a TEXT primary key; it has no SQL of
    // its own, hence the NULL.
    EXPECT_EQ(QueryColumn(StorePath(folder), "SELECT sql FROM sqlite_master"),
              (std::vector<std::string>{
                  "CREATE TABLE preferences(key TEXT PRIMARY KEY, value INTEGER NOT NULL)", "NULL"}));
    // SQLite compares text by bytes unless told otherwise, so the capital U sorts before the small
    // k.
    EXPECT_EQ(QueryColumn(StorePath(folder), "SELECT key || '=' || value FROM preferences ORDER BY key"),
              (std::vector<std::string>{"UnlockVehicle03=1", "key'); DROP TABLE preferences; --=5"}));
}

// A save writes what changed since the last one: a value another program put in the file
// meanwhile under a key this store did not change stays, and every key is still there.
TEST(SqlitePreferencesStore, SaveWritesOnlyTheValuesChangedSinceTheLast)
{
    TempFolder folder;
    SqlitePreferencesStore store(folder.Path());
    for (const char* key : {"Level", "Money", "VehicleNo"})
    {
        store.SetInt(key, 1);
    }
    ASSERT_TRUE(store.Save());

    // A second connection changes two rows while the store is still open and remembers both as 1.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(StorePath(folder).string().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "UPDATE preferences SET value = 50 WHERE key IN ('Money', 'VehicleNo')",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(other);

    store.SetInt("Level", 2);
    // Set again to the value it has: not a change.
    store.SetInt("Money", 1);
    store.SetInt("UseBgm", 0);
    ASSERT_TRUE(store.Save());
    // Nothing changed since: nothing is written, and the save still succeeds.
    ASSERT_TRUE(store.Save());

    // Level and UseBgm come from the store. Money stays 50 because setting the remembered 1 again
    // marked nothing as changed, and VehicleNo stays 50 because it was not set; a save that
    // rewrote every value would put both back to 1.
    EXPECT_EQ(QueryColumn(StorePath(folder), "SELECT key || '=' || value FROM preferences ORDER BY key"),
              (std::vector<std::string>{"Level=2", "Money=50", "UseBgm=0", "VehicleNo=50"}));
}

// Destroying a store does not save it: the changed Money falls back to 100 and the new Level is
// gone.
TEST(SqlitePreferencesStore, UnsavedValuesAreLostOnReopening)
{
    TempFolder folder;
    {
        SqlitePreferencesStore store(folder.Path());
        store.SetInt("Money", 100);
        ASSERT_TRUE(store.Save());
        store.SetInt("Money", 250);
        store.SetInt("Level", 4);
    }
    SqlitePreferencesStore store(folder.Path());
    EXPECT_EQ(store.GetInt("Money", 0), 100);
    EXPECT_FALSE(store.HasKey("Level"));
}

struct DamageCase
{
    // Also becomes the name of the test, with other characters than letters and digits replaced.
    const char* name;
    // Turns a saved store into the file found at the next start.
    void (*damage)(const std::filesystem::path& store);
};

// Each damage runs after the saving store has closed, on a file of 1000 rows named
// PerfectRarity000 to PerfectRarity999 with values 0 to 3. Whatever it leaves must make the next
// store set the file aside and start anew. The entries are plain function pointers, so their
// lambdas cannot capture.
const DamageCase DamageCases[] = {
    {"text file",
     [](const std::filesystem::path& store)
     {
         WriteBytes(store, "Level=12\nMoney=300\n");
     }},
    {"overwritten header",
     [](const std::filesystem::path& store)
     {
         std::string bytes = ReadBytes(store);
         // The first 100 bytes are SQLite's file header; without its signature the file no longer
         // counts as a database, although the pages after it are intact.
         std::fill(bytes.begin(), bytes.begin() + 100, '\x5a');
         WriteBytes(store, bytes);
     }},
    {"cut short",
     [](const std::filesystem::path& store)
     {
         std::string bytes = ReadBytes(store);
         // The 17 extra bytes make the cut fall inside a page: page sizes are powers of two from
         // 512 up, so half the file plus 17 is not a whole number of pages.
         bytes.resize(bytes.size() / 2 + 17);
         WriteBytes(store, bytes);
     }},
    {"another program's database",
     [](const std::filesystem::path& store)
     {
         std::filesystem::remove(store);
         RunSql(store, "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('a', 1);");
     }},
    {"table with other columns",
     [](const std::filesystem::path& store)
     {
         // The saved table has the same name, so the file must go first or CREATE TABLE would
         // fail.
         std::filesystem::remove(store);
         RunSql(store, "CREATE TABLE preferences(name TEXT, amount REAL);");
     }},
    {"key index missing a row", // found by the fuzzer: it passes the quick check, and saves fail
     [](const std::filesystem::path& store)
     {
         // The store already exists at the target, and without the overwrite option the copy would
         // fail.
         std::filesystem::copy_file(std::filesystem::path(FR_ASSETS_DIR).parent_path() / "fuzz" / "corpus" /
                                        "preferences_store" / "index-missing-a-row.sqlite3",
                                    store, std::filesystem::copy_options::overwrite_existing);
     }},
    {"table without a primary key",
     [](const std::filesystem::path& store)
     {
         std::filesystem::remove(store);
         RunSql(store,
                "CREATE TABLE preferences(key TEXT, value INTEGER); INSERT INTO preferences VALUES('Level', "
                "12);");
     }},
    // The right table, with something beside it or changed in it that makes saves fail or vanish.
    {"trigger that refuses saves",
     [](const std::filesystem::path& store)
     {
         RunSql(store,
                "CREATE TRIGGER refuse_new BEFORE INSERT ON preferences BEGIN SELECT RAISE(ABORT, 'no'); "
                "END; CREATE TRIGGER refuse_change BEFORE UPDATE ON preferences BEGIN SELECT "
                "RAISE(ABORT, 'no'); END;");
     }},
    {"trigger that deletes saved rows",
     [](const std::filesystem::path& store)
     {
         // Here the insert itself succeeds and the row is gone right after, so a save would look
         // good and lose the value.
         RunSql(store,
                "CREATE TRIGGER forget AFTER INSERT ON preferences BEGIN DELETE FROM preferences WHERE "
                "key = NEW.key; END;");
     }},
    {"unique index on the values",
     [](const std::filesystem::path& store)
     {
         // The index cannot be built over duplicates. The 1000 rows hold just the values 0 to 3,
         // so the first row of each is kept, 4 in all; a later save of a value already present
         // under another key would then break the index.
         RunSql(store,
                "DELETE FROM preferences WHERE rowid NOT IN (SELECT min(rowid) FROM preferences GROUP BY "
                "value); CREATE UNIQUE INDEX one_of_each ON preferences(value);");
     }},
    {"view",
     [](const std::filesystem::path& store)
     {
         RunSql(store,
                "CREATE VIEW rarities AS SELECT value FROM preferences WHERE key LIKE 'PerfectRarity%';");
     }},
    {"value column of text",
     [](const std::filesystem::path& store)
     {
         // The rename frees the name for the new table. Its TEXT column turns the copied integers
         // into text, so keys and values look right but have the wrong type.
         RunSql(store,
                "ALTER TABLE preferences RENAME TO kept; CREATE TABLE preferences(key TEXT PRIMARY KEY, "
                "value TEXT NOT NULL); INSERT INTO preferences SELECT key, value FROM kept; DROP TABLE "
                "kept;");
     }},
};

class DamagedStore : public ::testing::TestWithParam<DamageCase>
{
};

TEST_P(DamagedStore, IsKeptAsideAndTheGameStartsWithDefaults)
{
    TempFolder folder;
    {
        SqlitePreferencesStore store(folder.Path());
        for (int i = 0; i < 1000; ++i)
        {
            // Adding 1000 and dropping the first digit pads to three digits: 7 becomes 1007, then
            // 007.
            store.SetInt("PerfectRarity" + std::to_string(1000 + i).substr(1), i % 4);
        }
        ASSERT_TRUE(store.Save());
    }
    GetParam().damage(StorePath(folder));
    // Taken before the store opens the file, so that the kept copy can be compared byte by byte:
    // setting it aside must not repair or alter it.
    const std::string damagedBytes = ReadBytes(StorePath(folder));

    LogCapture capture;
    {
        SqlitePreferencesStore store(folder.Path());
        EXPECT_TRUE(capture.Contains("kept as preferences.sqlite3.damaged-")) << GetParam().name;
        EXPECT_TRUE(store.IsWritable());
        // Nothing is salvaged, even in the cases where the old rows could still be read.
        EXPECT_FALSE(store.HasKey("PerfectRarity001"));
        store.SetInt("Level", 2);
        EXPECT_TRUE(store.Save());
    }
    const auto kept = KeptAside(folder);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(ReadBytes(kept[0]), damagedBytes);
    EXPECT_EQ(SqlitePreferencesStore(folder.Path()).GetInt("Level", 1), 2);
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedStore, ::testing::ValuesIn(DamageCases),
                         [](const auto& info)
                         {
                             std::string name = info.param.name;
                             // The test library takes only letters, digits and underscores here:
                             // "another program's database" becomes another_program_s_database.
                             std::replace_if(
                                 name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
                             return name;
                         });

TEST(SqlitePreferencesStore, SecondDamagedFileIsKeptBesideTheFirst)
{
    // Both damages usually come within the same second.
    TempFolder folder;
    for (const char* text : {"first bad file", "second bad file"})
    {
        // On the second pass this overwrites the new store the first pass made in place of its
        // damaged file, so that one is set aside in turn, under a name that must not replace the
        // first.
        WriteBytes(StorePath(folder), text);
        SqlitePreferencesStore store(folder.Path());
        EXPECT_TRUE(store.IsWritable());
    }
    std::vector<std::string> contents;
    for (const auto& path : KeptAside(folder))
    {
        contents.push_back(ReadBytes(path));
    }
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first bad file", "second bad file"}));
}

TEST(SqlitePreferencesStore, ValuesThatAreNotIntegersTakeDefaults)
{
    TempFolder folder;
    // The column's INTEGER type is only a preference in SQLite: 'lots' stays text and 2.5 stays
    // real. 4294967296 is 2^32, a whole number for SQLite but too large for an int, so it counts
    // as the third bad value.
    RunSql(StorePath(folder), "CREATE TABLE preferences(key TEXT PRIMARY KEY, value INTEGER NOT NULL);"
                              "INSERT INTO preferences VALUES('Level', 7), ('Money', 'lots'), "
                              "('VehicleNo', 2.5), ('UseBgm', 4294967296);");
    LogCapture capture;
    SqlitePreferencesStore store(folder.Path());
    EXPECT_EQ(store.GetInt("Level", 1), 7);
    EXPECT_FALSE(store.HasKey("Money"));
    EXPECT_FALSE(store.HasKey("VehicleNo"));
    EXPECT_FALSE(store.HasKey("UseBgm"));
    EXPECT_TRUE(capture.Contains("has 3 values that are not whole numbers"));
    // Bad values alone do not make the file a damaged one; the good ones beside them are kept.
    EXPECT_TRUE(KeptAside(folder).empty());
}

TEST(SqlitePreferencesStore, SavesIntoAReadOnlyFolderAreReported)
{
    TempFolder folder;
    // The owner loses the right to write, and others gain the right to list and enter, so a
    // process that is neither the owner nor in the group can still read the folder.
    std::filesystem::permissions(folder.Path(), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    std::filesystem::permissions(folder.Path(),
                                 std::filesystem::perms::others_read | std::filesystem::perms::others_exec,
                                 std::filesystem::perm_options::add);
    // Declared after the folder and so ended before it: the folder is removed only once this scope
    // is over.
    UnprivilegedScope unprivileged;
    LogCapture capture;
    SqlitePreferencesStore store(folder.Path());
    EXPECT_FALSE(store.IsWritable());
    EXPECT_TRUE(capture.Contains("progress will not be saved"));
    store.SetInt("Money", 5);
    // The store goes on working in memory; only the saving fails.
    EXPECT_EQ(store.GetInt("Money", 0), 5);
    EXPECT_FALSE(store.Save());
    EXPECT_FALSE(store.Save());
    std::size_t reported = 0;
    for (const auto& line : capture.Lines())
    {
        // Adds one for each matching line. Two failed saves must give exactly two, so a repeated
        // failure is neither silenced nor reported twice.
        reported += line.level == LogLevel::Error && line.text.starts_with("Progress not saved") ? 1 : 0;
    }
    EXPECT_EQ(reported, 2u);
}

TEST(SqlitePreferencesStore, StoreInAFolderMadeReadOnlyStillLoads)
{
    TempFolder folder;
    {
        SqlitePreferencesStore store(folder.Path());
        store.SetInt("Level", 31);
        ASSERT_TRUE(store.Save());
    }
    std::filesystem::permissions(folder.Path(), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    std::filesystem::permissions(folder.Path(),
                                 std::filesystem::perms::others_read | std::filesystem::perms::others_exec,
                                 std::filesystem::perm_options::add);
    UnprivilegedScope unprivileged;
    LogCapture capture;
    SqlitePreferencesStore store(folder.Path());
    EXPECT_EQ(store.GetInt("Level", 1), 31);
    store.SetInt("Level", 32);
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(capture.Contains("Progress not saved"));
    // A file that merely cannot be written is not treated as damaged.
    EXPECT_TRUE(KeptAside(folder).empty());
}

TEST(SqlitePreferencesStore, AReadOnlyFolderWithALeftoverJournalShowsTheLastSave)
{
    // The state a crash leaves: the last save is in the journal beside the file, not yet in it.
    TempFolder source;
    TempFolder folder;
    {
        SqlitePreferencesStore store(source.Path());
        store.SetInt("Level", 30);
        ASSERT_TRUE(store.Save());
    }
    {
        SqlitePreferencesStore store(source.Path());
        store.SetInt("Level", 31);
        ASSERT_TRUE(store.Save());
        // Copied while the store is open, since closing the last connection would move the journal
        // into the main file and delete it. The copy has 30 in the file and 31 in the -wal; the
        // -shm index is not copied, and the read-only folder leaves no room to create it.
        for (const char* suffix : {"", "-wal"})
        {
            const std::string name = std::string(SqlitePreferencesStore::FileName) + suffix;
            std::filesystem::copy_file(source.Path() / name, folder.Path() / name);
        }
    }
    std::filesystem::permissions(folder.Path(), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    std::filesystem::permissions(folder.Path(),
                                 std::filesystem::perms::others_read | std::filesystem::perms::others_exec,
                                 std::filesystem::perm_options::add);
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
    {
        // A copied file takes over the mode of its source, which may not let others read it.
        std::filesystem::permissions(entry.path(), std::filesystem::perms::others_read,
                                     std::filesystem::perm_options::add);
    }
    UnprivilegedScope unprivileged;
    SqlitePreferencesStore store(folder.Path());
    EXPECT_FALSE(store.IsWritable());
    // A reader that ignored the journal would find 30 here.
    EXPECT_EQ(store.GetInt("Level", 1), 31);
}

TEST(SqlitePreferencesStore, SecondWriterWaitsThenReportsAndNothingIsLost)
{
    TempFolder folder;
    SqlitePreferencesStore first(folder.Path(), 50);
    first.SetInt("Money", 10);
    ASSERT_TRUE(first.Save());

    // Another copy of the game holds the write lock for longer than the wait.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(StorePath(folder).string().c_str(), &other), SQLITE_OK);
    // IMMEDIATE takes the write lock at once. The 99 stays uncommitted until the COMMIT below, so
    // the second store still reads 10.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE; UPDATE preferences SET value = 99 WHERE key = 'Money';",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    {
        LogCapture capture;
        SqlitePreferencesStore second(folder.Path(), 50);
        EXPECT_EQ(second.GetInt("Money", 0), 10);
        second.SetInt("Money", 20);
        EXPECT_FALSE(second.Save());
        EXPECT_TRUE(capture.Contains("Progress not saved"));
        EXPECT_TRUE(capture.Contains("locked"));

        ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
        // The commit has put 99 in the file. This save writes 20 over it only if the failed one
        // left Money marked as unsaved; had the mark been cleared, nothing would be written and 99
        // would remain.
        EXPECT_TRUE(second.Save());
    }
    sqlite3_close(other);
    EXPECT_EQ(SqlitePreferencesStore(folder.Path()).GetInt("Money", 0), 20);
    EXPECT_TRUE(KeptAside(folder).empty());
}

} // namespace
} // namespace fr
