#pragma once
// The one SQLite database of the persistent data folder: the save store's records (key -> JSON
// text) and the player preferences (key -> integer), each in its own table.
//
// Design note: I keep both in one file with one connection, because each SQLite file costs a
// connection, a WAL file and a shared-memory file, and the two tables are always used together.
// Every write is one autocommit statement, so one transaction per save; keys and values are always
// bound as parameters to statements prepared once at open. Main thread only (the connection is
// opened without SQLite's own mutexes).

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class StoreDatabase
{
public:
    static constexpr const char* FileName = "store.db";   // inside the persistent data folder

    enum class Table { Records, Prefs };

    // Process-wide access -----------------------------------------------------------------------
    // The database of the current persistent data folder, opened on first use and reopened after
    // every PersistentData::SetFolder. Null when it cannot be opened: that is logged once (one
    // error line) and not retried until the folder is set again.
    // Do not call from static destructors: the connection is closed at exit.
    static StoreDatabase* Current();
    // Closes the current connection; the next Current() opens the file again.
    static void CloseCurrent();

    // One connection ----------------------------------------------------------------------------
    // Opens the file at `path`, creating it and its tables when missing. Null, after one error
    // line, when it cannot be opened or is not a database.
    static std::unique_ptr<StoreDatabase> Open(const std::filesystem::path& path);
    ~StoreDatabase();
    StoreDatabase(const StoreDatabase&) = delete;
    StoreDatabase& operator=(const StoreDatabase&) = delete;

    const std::filesystem::path& Path() const { return path; }

    // Every operation below logs an error naming the key when SQLite fails, and then answers as if
    // the key were absent (false, empty) or reports the failure (false).
    bool Has(Table table, std::string_view key);
    bool Delete(Table table, std::string_view key);

    // Records: the stored text, or empty when the key is absent. `failed`, when given, is set
    // to whether SQLite failed (then the key may well be there).
    std::optional<std::string> LoadText(std::string_view key, bool* failed = nullptr);
    bool SaveText(std::string_view key, std::string_view jsonText);

    // Preferences: the stored integer, or empty when the key is absent or its value is not an
    // integer (logged as unreadable).
    std::optional<int64_t> LoadInt(std::string_view key);
    bool SaveInt(std::string_view key, int64_t value);

private:
    struct Statements
    {
        sqlite3_stmt* has = nullptr;
        sqlite3_stmt* load = nullptr;
        sqlite3_stmt* save = nullptr;
        sqlite3_stmt* remove = nullptr;
    };

    StoreDatabase(sqlite3* db, std::filesystem::path path);
    bool Prepare(Statements& statements, const char* table, const char* valueColumn);
    Statements& For(Table table) { return table == Table::Records ? records : prefs; }
    void ReportFailure(Table table, const char* action, std::string_view key) const;

    sqlite3* db = nullptr;
    std::filesystem::path path;
    Statements records;
    Statements prefs;
};

} // namespace engine
