#pragma once

#include "platform/PreferencesStore.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace fr
{

// The desktop preferences store: an SQLite database in the data folder with the single table
// preferences(key TEXT PRIMARY KEY, value INTEGER NOT NULL), readable with the sqlite3 shell.
// Every value is read at opening; Save() writes the values changed since the last save (the
// file holds all the others already) in one transaction, so a crash at any moment leaves the
// previous or the new save, never a mixture.
//
// Opening never fails: a file that is not this store (damaged, another database, or one that holds
// anything beside that table and its key's index) is kept aside under a dated name and replaced by
// an empty store; a store that cannot be written keeps its values in memory and every Save()
// reports the failure and returns false.
class SqlitePreferencesStore final : public PreferencesStore
{
public:
    static constexpr const char* FileName = "preferences.sqlite3";
    // How long a save waits for another copy of the game that is writing the same store.
    static constexpr int DefaultBusyTimeoutMilliseconds = 2000;

    explicit SqlitePreferencesStore(const std::filesystem::path& folder,
                                    int busyTimeoutMilliseconds = DefaultBusyTimeoutMilliseconds);
    ~SqlitePreferencesStore() override;
    SqlitePreferencesStore(const SqlitePreferencesStore&) = delete;
    SqlitePreferencesStore& operator=(const SqlitePreferencesStore&) = delete;

    int GetInt(std::string_view key, int defaultValue) const override;
    bool HasKey(std::string_view key) const override;
    void SetInt(std::string_view key, int value) override;
    bool Save() override;

    // False when the store could not be opened for writing (already reported); saves then fail.
    bool IsWritable() const;
    const std::filesystem::path& GetPath() const { return m_path; }

private:
    class Database;
    // The value of a key, and whether the file is behind it.
    struct Entry
    {
        int value = 0;
        bool isChanged = false;
    };
    using Values = std::map<std::string, Entry, std::less<>>;

    void Open(int busyTimeoutMilliseconds);
    bool MoveAside(const std::string& reason);
    void LoadReadOnlyCopy();

    std::filesystem::path m_path;
    std::unique_ptr<Database> m_database;
    std::string m_unwritableReason;
    Values m_values;
    // How many entries are changed: a save with none touches nothing on disk.
    int m_changedCount = 0;
};

} // namespace fr
