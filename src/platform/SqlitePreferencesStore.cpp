#include "platform/SqlitePreferencesStore.h"

#include "engine/core/Log.h"
#include "engine/core/StringFormat.h"
#include "platform/web/BrowserStorage.h"

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <limits>
#include <optional>
#include <sqlite3.h>
#include <stdlib.h>
#include <system_error>
#include <vector>

namespace fr
{
namespace
{

// The store's one table. SQLite keeps it in the file as "CREATE TABLE " and this, with the index of
// its primary key beside it; a file that holds anything else is not this game's store.
constexpr const char* TableDefinition = "preferences(key TEXT PRIMARY KEY, value INTEGER NOT NULL)";
constexpr const char* KeyIndexName = "sqlite_autoindex_preferences_1";
constexpr const char* UpsertSql = "INSERT INTO preferences(key, value) VALUES(?1, ?2) ON CONFLICT(key) DO "
                                  "UPDATE SET value = excluded.value";

enum class EnOpenStatus
{
    Ok,
    // The file is not this game's store: it is kept aside and replaced.
    Foreign,
    // The store cannot be used now (read-only folder, locked, out of space): it is left alone.
    Unusable,
};

// The outcome of one opening step. The reason is text for the log and stays empty with Ok.
struct OpenResult
{
    EnOpenStatus status = EnOpenStatus::Ok;
    std::string reason;
};

// Extended result codes keep the primary code in their low byte: SQLITE_CORRUPT_INDEX is 779, and
// 779 & 0xff is 11, SQLITE_CORRUPT, so it counts as damage.
bool IsDamageCode(int code)
{
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Eight date digits, a hyphen and six time digits: 15 characters and the terminator, well within
// the buffer. It is exact to the second only, so MoveAside adds a number when a name is taken.
std::string LocalTimeStamp()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// An SQLite URI names the file; '%', '?' and '#' in the path must be escaped there.
std::string FileUri(const std::filesystem::path& path)
{
    std::string uri = "file:";
    for (const char c : path.string())
    {
        if (c == '%' || c == '?' || c == '#')
        {
            // Room for '%', two hex digits and the terminator: '?' (0x3F) becomes "%3F". Left as
            // it is, it would end the path and start the parameters, where the caller appends its
            // own.
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X",
                          static_cast<unsigned>(static_cast<unsigned char>(c)));
            uri += escaped;
        }
        else
        {
            uri += c;
        }
    }
    return uri;
}

// A store file and its journal copied into a private temporary folder, removed again with it.
class ScratchCopy
{
public:
    // Failure to make the folder or the copies shows in IsMade(). m_folder is set only once the
    // folder exists, so the destructor also clears away a half-made copy and does nothing when
    // there was no folder.
    ScratchCopy(const std::filesystem::path& file, const std::filesystem::path& journal)
    {
        std::error_code error;
        // mkdtemp writes the unique name over the X characters, so the template has to be a
        // modifiable string.
        std::string folder = (std::filesystem::temp_directory_path(error) / "fr-preferences-XXXXXX").string();
        if (error || mkdtemp(folder.data()) == nullptr)
        {
            return;
        }
        m_folder = folder;
        m_path = m_folder / file.filename();
        std::filesystem::path copiedJournal = m_path;
        // SQLite finds the journal by name alone: the copied file's name with "-wal" added.
        copiedJournal += "-wal";
        m_isMade = std::filesystem::copy_file(file, m_path, error) &&
                   std::filesystem::copy_file(journal, copiedJournal, error);
    }
    ~ScratchCopy()
    {
        if (!m_folder.empty())
        {
            // The error_code overload keeps a failed removal from throwing out of the destructor.
            std::error_code error;
            std::filesystem::remove_all(m_folder, error);
        }
    }
    // Two copies would share one folder, and the first one destroyed would remove it under the
    // other.
    ScratchCopy(const ScratchCopy&) = delete;
    ScratchCopy& operator=(const ScratchCopy&) = delete;

    bool IsMade() const { return m_isMade; }
    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_folder;
    std::filesystem::path m_path;
    bool m_isMade = false;
};

} // namespace

// One connection with the statements a save needs, prepared once.
class SqlitePreferencesStore::Database
{
public:
    // Statements are finalized before their connection closes. Both calls accept null, so a
    // connection that failed part of the way through Prepare is released in the same way.
    ~Database()
    {
        for (sqlite3_stmt* statement : {m_upsert, m_begin, m_commit, m_rollback})
        {
            sqlite3_finalize(statement);
        }
        sqlite3_close_v2(m_db);
    }

    // A failed open usually still yields a handle; it is kept so that Message() can ask it for
    // details and the destructor can close it. NOMUTEX leaves out SQLite's own locking, so a
    // connection must not be used by two threads at once.
    int Connect(const std::string& name, int flags)
    {
        const int code = sqlite3_open_v2(name.c_str(), &m_db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
        if (m_db != nullptr)
        {
            sqlite3_extended_result_codes(m_db, 1);
        }
        return code;
    }

    // The connection's own text is more exact but describes its latest error only, so it is used
    // just when that error is the given code. Otherwise the general text for the code stands.
    std::string Message(int code) const
    {
        std::string message = sqlite3_errstr(code);
        if (m_db != nullptr && sqlite3_extended_errcode(m_db) == code)
        {
            message = sqlite3_errmsg(m_db);
            if (const int systemError = sqlite3_system_errno(m_db); systemError != 0)
            {
                message += ": " + std::system_category().message(systemError);
            }
        }
        return message;
    }

    // Runs sql and collects the first column of every row as text.
    int Query(const char* sql, std::vector<std::string>* rows = nullptr)
    {
        // Stays null when preparing fails; finalizing null does nothing, so both outcomes share
        // the way out below.
        sqlite3_stmt* statement = nullptr;
        int code = sqlite3_prepare_v2(m_db, sql, -1, &statement, nullptr);
        while (code == SQLITE_OK)
        {
            const int step = sqlite3_step(statement);
            if (step == SQLITE_ROW)
            {
                const auto* text = sqlite3_column_text(statement, 0);
                if (rows != nullptr)
                {
                    rows->emplace_back(text != nullptr ? reinterpret_cast<const char*>(text) : "");
                }
                continue;
            }
            // A finished statement becomes SQLITE_OK, so callers compare with one value. Any other
            // step result is returned as the error.
            code = step == SQLITE_DONE ? SQLITE_OK : step;
            break;
        }
        sqlite3_finalize(statement);
        return code;
    }

    OpenResult Prepare(int busyTimeoutMilliseconds)
    {
        sqlite3_busy_timeout(m_db, busyTimeoutMilliseconds);
        if (sqlite3_db_readonly(m_db, "main") == 1)
        {
            return {EnOpenStatus::Unusable, "the file is read-only"};
        }
        std::vector<std::string> check;
        // The full check, indexes included: a key index that has lost a row passes the quick one,
        // and then every save fails as damaged.
        if (const int code = Query("PRAGMA integrity_check", &check); code != SQLITE_OK)
        {
            return {IsDamageCode(code) ? EnOpenStatus::Foreign : EnOpenStatus::Unusable, Message(code)};
        }
        if (check.size() != 1 || check[0] != "ok")
        {
            return {EnOpenStatus::Foreign, check.empty() ? "the integrity check gave nothing" : check[0]};
        }
        // The schema must be the game's exactly: the key is the primary key, as a save replaces each
        // key's row in place, and a trigger, an index or a column of another kind makes saves fail
        // or vanish for good.
        std::vector<std::string> schema;
        const std::string schemaSql =
            Format("SELECT CASE WHEN type = 'table' AND name = 'preferences' AND sql = 'CREATE TABLE {0}' OR "
                   "type = 'index' AND name = '{1}' AND sql IS NULL THEN '' ELSE type || ' \"' || name || "
                   "'\"' END FROM sqlite_master ORDER BY name",
                   TableDefinition, KeyIndexName);
        if (const int code = Query(schemaSql.c_str(), &schema); code != SQLITE_OK)
        {
            return {IsDamageCode(code) ? EnOpenStatus::Foreign : EnOpenStatus::Unusable, Message(code)};
        }
        for (const std::string& foreign : schema)
        {
            if (!foreign.empty())
            {
                return {EnOpenStatus::Foreign,
                        Format("it is another database: it holds the {0}, which is not the game's", foreign)};
            }
        }
        // WAL keeps readers and the writer apart and makes a save one short append; FULL
        // synchronisation flushes it to the disk before Save() returns, so not even a power cut
        // loses a save that was reported done.
        for (const char* sql : {"PRAGMA journal_mode = WAL", "PRAGMA synchronous = FULL"})
        {
            if (const int code = Query(sql); code != SQLITE_OK)
            {
                return {EnOpenStatus::Unusable, Message(code)};
            }
        }
        if (schema.empty())
        {
            if (const int code = Query(Format("CREATE TABLE IF NOT EXISTS {0}", TableDefinition).c_str());
                code != SQLITE_OK)
            {
                return {EnOpenStatus::Unusable, Message(code)};
            }
        }
        for (auto [sql, statement] : {std::pair{UpsertSql, &m_upsert}, std::pair{"BEGIN IMMEDIATE", &m_begin},
                                      std::pair{"COMMIT", &m_commit}, std::pair{"ROLLBACK", &m_rollback}})
        {
            if (const int code =
                    sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
                code != SQLITE_OK)
            {
                return {EnOpenStatus::Unusable, Message(code)};
            }
        }
        return {};
    }

    // Reads every row. Values that are not 32-bit integers are skipped: their keys take the
    // game's defaults.
    OpenResult Load(SqlitePreferencesStore::Values& values, std::string& firstSkipped, int& skipped)
    {
        sqlite3_stmt* statement = nullptr;
        int code = sqlite3_prepare_v2(m_db, "SELECT key, value FROM preferences", -1, &statement, nullptr);
        while (code == SQLITE_OK)
        {
            const int step = sqlite3_step(statement);
            if (step != SQLITE_ROW)
            {
                code = step == SQLITE_DONE ? SQLITE_OK : step;
                break;
            }
            const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            // SQLite allows NULL in a TEXT primary key, so a row can lack a key; it is passed over
            // without being counted.
            if (key == nullptr)
            {
                continue;
            }
            // Read as 64 bits so that the range test sees the stored number: 2147483648 is skipped
            // rather than wrapped to -2147483648.
            const std::int64_t value = sqlite3_column_int64(statement, 1);
            if (sqlite3_column_type(statement, 1) != SQLITE_INTEGER ||
                value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
            {
                // The count covers every skipped value, but only the first key is kept for the
                // message.
                if (skipped++ == 0)
                {
                    firstSkipped = key;
                }
                continue;
            }
            // Marked unchanged, since the file already holds this value.
            values.insert_or_assign(key, Entry{static_cast<int>(value), false});
        }
        sqlite3_finalize(statement);
        if (code != SQLITE_OK)
        {
            return {IsDamageCode(code) ? EnOpenStatus::Foreign : EnOpenStatus::Unusable, Message(code)};
        }
        return {};
    }

    // Writes the changed values in one transaction; on failure returns the reason and writes
    // nothing.
    std::string Save(const SqlitePreferencesStore::Values& values)
    {
        // If this fails no transaction was begun, so there is nothing to roll back.
        int code = Step(m_begin);
        if (code != SQLITE_OK)
        {
            return Message(code);
        }
        for (const auto& [key, entry] : values)
        {
            if (!entry.isChanged)
            {
                continue;
            }
            // SQLITE_STATIC makes SQLite use the key's characters in place without copying them.
            // That holds because the map is not altered while the statement runs.
            sqlite3_bind_text(m_upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
            sqlite3_bind_int(m_upsert, 2, entry.value);
            code = Step(m_upsert);
            if (code != SQLITE_OK)
            {
                break;
            }
        }
        // Resetting a statement keeps its bindings; this drops the pointer into the map, which
        // would otherwise remain in the statement after the save.
        sqlite3_clear_bindings(m_upsert);
        if (code == SQLITE_OK)
        {
            code = Step(m_commit);
        }
        if (code != SQLITE_OK)
        {
            // Taken before the rollback, which would replace the connection's latest error.
            std::string reason = Message(code);
            // After some errors, such as a full disk, SQLite may already have rolled back by
            // itself. Autocommit is then on again, and a second ROLLBACK would itself be an error.
            if (sqlite3_get_autocommit(m_db) == 0)
            {
                Step(m_rollback);
            }
            return reason;
        }
        return {};
    }

private:
    // One step is enough because none of these statements returns rows to read. The reset makes
    // the statement ready for its next use; its result only repeats the step's error, so it is
    // ignored.
    static int Step(sqlite3_stmt* statement)
    {
        const int step = sqlite3_step(statement);
        sqlite3_reset(statement);
        return step == SQLITE_DONE || step == SQLITE_ROW ? SQLITE_OK : step;
    }

    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_upsert = nullptr;
    sqlite3_stmt* m_begin = nullptr;
    sqlite3_stmt* m_commit = nullptr;
    sqlite3_stmt* m_rollback = nullptr;
};

SqlitePreferencesStore::SqlitePreferencesStore(const std::filesystem::path& folder,
                                               int busyTimeoutMilliseconds)
    : m_path(folder / FileName)
{
    Open(busyTimeoutMilliseconds);
}

// Defined here because destroying the unique_ptr needs the complete Database type, which the
// header only declares.
SqlitePreferencesStore::~SqlitePreferencesStore() = default;

// Leaves one of two states: m_database set and the rows loaded, or m_database null and
// m_unwritableReason filled for the messages of later saves.
void SqlitePreferencesStore::Open(int busyTimeoutMilliseconds)
{
    // A second attempt follows only when a foreign file was moved out of the way.
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        // Drops rows that a failed first attempt may have read before it met the damage.
        m_values.clear();
        auto database = std::make_unique<Database>();
        OpenResult result;
        if (const int code = database->Connect(m_path.string(), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
            code != SQLITE_OK)
        {
            result = {IsDamageCode(code) ? EnOpenStatus::Foreign : EnOpenStatus::Unusable,
                      database->Message(code)};
        }
        else
        {
            result = database->Prepare(busyTimeoutMilliseconds);
        }
        std::string firstSkipped;
        int skipped = 0;
        if (result.status == EnOpenStatus::Ok)
        {
            result = database->Load(m_values, firstSkipped, skipped);
        }
        if (result.status == EnOpenStatus::Ok)
        {
            if (skipped > 0)
            {
                Log::Warning(
                    Format("The preferences store {0} has {1} values that are not whole numbers of the "
                           "game's range (the first under \"{2}\"); those keys take their defaults",
                           m_path.string(), skipped, firstSkipped));
            }
            m_database = std::move(database);
            return;
        }
        // Closes the connection before the file is renamed or opened in another way.
        database.reset();
        // The attempt test comes before MoveAside, so a second foreign result moves nothing and
        // ends in the warning below.
        if (result.status == EnOpenStatus::Foreign && attempt == 0 && MoveAside(result.reason))
        {
            continue;
        }
        m_unwritableReason = result.reason;
        Log::Warning(Format("The preferences store {0} cannot be opened for writing ({1}); the game goes on, "
                            "but progress will not be saved",
                            m_path.string(), result.reason));
        // Only an unusable store is read for its values; a foreign file's contents are not taken
        // as this game's.
        if (result.status == EnOpenStatus::Unusable)
        {
            LoadReadOnlyCopy();
        }
        return;
    }
}

// True means that the store's path is free for a new file. On false the main file was not moved,
// and its companions were not touched either.
bool SqlitePreferencesStore::MoveAside(const std::string& reason)
{
    const std::string stamp = LocalTimeStamp();
    std::filesystem::path kept;
    std::error_code error;
    // A taken name gets "-2", then "-3" and so on, because a rename onto an existing file would
    // replace the one kept earlier in the same second.
    for (int number = 1;; ++number)
    {
        kept = m_path;
        kept += ".damaged-" + stamp + (number > 1 ? Format("-{0}", number) : std::string());
        if (!std::filesystem::exists(kept, error))
        {
            break;
        }
    }
    std::filesystem::rename(m_path, kept, error);
    if (error)
    {
        Log::Error(Format("The preferences store {0} cannot be read as this game's store ({1}) and cannot be "
                          "moved aside ({2}); it is left untouched",
                          m_path.string(), reason, error.message()));
        return false;
    }
    // A journal left beside the file belongs to it and goes with it, where SQLite looks for it.
    for (const char* suffix : {"-wal", "-shm", "-journal"})
    {
        // Left behind, a companion would lie beside the new store made at the same path, under the
        // very name SQLite looks for.
        std::filesystem::path companion = m_path;
        companion += suffix;
        if (std::filesystem::exists(companion, error))
        {
            std::filesystem::path keptCompanion = kept;
            keptCompanion += suffix;
            std::filesystem::rename(companion, keptCompanion, error);
        }
    }
    Log::Warning(Format("The preferences store {0} cannot be read as this game's store ({1}); it was kept as "
                        "{2} and the game starts with an empty store",
                        m_path.string(), reason, kept.filename().string()));
    return true;
}

// A store the game cannot write may still be readable: the player keeps the progress shown,
// and the failed saves say why.
void SqlitePreferencesStore::LoadReadOnlyCopy()
{
    std::error_code error;
    // With no file there are no earlier values to show, and the store stays empty in memory.
    if (!std::filesystem::exists(m_path, error))
    {
        return;
    }
    std::filesystem::path wal = m_path;
    wal += "-wal";
    // The last saves may still be in the journal beside the file, which SQLite can only fold in
    // where it may write: the file and its journal are read from a private copy then.
    std::optional<ScratchCopy> copy;
    if (std::filesystem::exists(wal, error))
    {
        copy.emplace(m_path, wal);
    }
    // Declared after the copy and so destroyed before it: the connection closes before the
    // temporary folder is removed.
    Database database;
    std::string firstSkipped;
    int skipped = 0;
    // Load() runs without Prepare(), so a file without the expected table simply fails its query.
    // The private copy is opened for writing so that its journal can be used; with no journal,
    // immutable=1 lets SQLite read without locks or helper files in a folder it cannot write.
    const bool isRead =
        copy
            ? copy->IsMade() && database.Connect(copy->Path().string(), SQLITE_OPEN_READWRITE) == SQLITE_OK &&
                  database.Load(m_values, firstSkipped, skipped).status == EnOpenStatus::Ok
            : database.Connect(FileUri(m_path) + "?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI) ==
                      SQLITE_OK &&
                  database.Load(m_values, firstSkipped, skipped).status == EnOpenStatus::Ok;
    if (!isRead)
    {
        // A partial read is dropped whole, so every key takes its default rather than only some.
        m_values.clear();
        return;
    }
    Log::Info(Format("Read {0} values from the preferences store {1} without write access",
                     static_cast<int>(m_values.size()), m_path.string()));
}

int SqlitePreferencesStore::GetInt(std::string_view key, int defaultValue) const
{
    // The map's transparent comparison looks a string_view up directly, without building a string.
    const auto found = m_values.find(key);
    return found != m_values.end() ? found->second.value : defaultValue;
}

bool SqlitePreferencesStore::HasKey(std::string_view key) const
{
    return m_values.find(key) != m_values.end();
}

// m_changedCount counts marked entries, not calls: a loaded 5 set to 6 and then to 7 adds one.
// Setting it back to 5 keeps the mark, so it is written once more, while setting a value equal to
// the current one does nothing.
void SqlitePreferencesStore::SetInt(std::string_view key, int value)
{
    const auto found = m_values.find(key);
    if (found == m_values.end())
    {
        m_values.emplace(std::string(key), Entry{value, true});
        ++m_changedCount;
    }
    else if (found->second.value != value)
    {
        found->second.value = value;
        if (!found->second.isChanged)
        {
            found->second.isChanged = true;
            ++m_changedCount;
        }
    }
}

bool SqlitePreferencesStore::Save()
{
    if (m_database == nullptr)
    {
        Log::Error(Format("Progress not saved: the preferences store {0} cannot be written ({1})",
                          m_path.string(), m_unwritableReason));
        return false;
    }
    // The file already holds every value: there is nothing to write or to flush.
    if (m_changedCount == 0)
    {
        return true;
    }
    if (const std::string reason = m_database->Save(m_values); !reason.empty())
    {
        // The values stay marked, so the next save writes them again.
        Log::Error(Format("Progress not saved to the preferences store {0}: {1}", m_path.string(), reason));
        return false;
    }
    for (auto& [key, entry] : m_values)
    {
        entry.isChanged = false;
    }
    m_changedCount = 0;
    BrowserStorage::RequestCopy();
    return true;
}

bool SqlitePreferencesStore::IsWritable() const
{
    return m_database != nullptr;
}

} // namespace fr
