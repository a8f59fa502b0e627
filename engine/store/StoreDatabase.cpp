#include "engine/store/StoreDatabase.h"

#include <sqlite3.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/JsonText.h"
#include "engine/store/PersistentData.h"

namespace engine {

namespace {

// Design note: WAL with synchronous=NORMAL. A commit is then one append to the WAL file with no
// fsync; the fsync happens at checkpoints. The database can't be corrupted by a crash or a power
// cut in this mode, and a killed process loses nothing it committed; only a power cut can lose
// the last commits. I rejected synchronous=FULL: it fsyncs at every commit, which measured about
// five times slower per save (roughly 180 us against 35 us on a desktop disk), and the interstitial
// pacing saves its timer every frame.
constexpr const char* JournalSetup = "PRAGMA journal_mode=WAL";
constexpr const char* SyncSetup = "PRAGMA synchronous=NORMAL";

constexpr const char* Schema =
    "CREATE TABLE IF NOT EXISTS records (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID;";

constexpr int BusyTimeoutMs = 2000;   // another process of the game holding the write lock

struct TableShape
{
    const char* name;
    const char* valueType;
};
constexpr TableShape OurTables[] = {{"records", "TEXT"}, {"prefs", "INTEGER"}};

// Resets a statement when leaving the scope, which also ends its read transaction.
class ResetGuard
{
public:
    explicit ResetGuard(sqlite3_stmt* statement) : statement(statement) {}
    ~ResetGuard() { sqlite3_reset(statement); }
    ResetGuard(const ResetGuard&) = delete;
    ResetGuard& operator=(const ResetGuard&) = delete;

private:
    sqlite3_stmt* statement;
};

bool BindKey(sqlite3_stmt* statement, std::string_view key)
{
    return sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC) == SQLITE_OK;
}

const char* Label(StoreDatabase::Table table)
{
    return table == StoreDatabase::Table::Records ? "Save store" : "Player prefs";
}

// Runs `sql` and hands each row's statement to `row`; false, with `error` set, when SQLite fails.
template <class Row>
bool ForEachRow(sqlite3* db, const std::string& sql, std::string& error, Row row)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
    {
        error = sqlite3_errmsg(db);
        return false;
    }
    int result = SQLITE_ROW;
    while ((result = sqlite3_step(statement)) == SQLITE_ROW)
        row(statement);
    if (result != SQLITE_DONE)
        error = sqlite3_errmsg(db);
    sqlite3_finalize(statement);
    return result == SQLITE_DONE;
}

std::string ColumnText(sqlite3_stmt* statement, int column)
{
    const unsigned char* text = sqlite3_column_text(statement, column);
    return text ? reinterpret_cast<const char*>(text) : "";
}

// Whether one of our tables has our columns: "key" (text, the primary key) and "value".
bool HasOurColumns(sqlite3* db, const TableShape& table, std::string& error)
{
    int columns = 0;
    bool matches = true;
    bool read = ForEachRow(db, std::string("PRAGMA table_info(") + table.name + ")", error, [&](sqlite3_stmt* row) {
        // Rows: cid, name, type, notnull, default, pk.
        std::string name = ColumnText(row, 1);
        std::string type = ColumnText(row, 2);
        bool primary = sqlite3_column_int(row, 5) == 1;
        ++columns;
        if (name == "key")
            matches = matches && type == "TEXT" && primary;
        else if (name == "value")
            matches = matches && type == table.valueType && !primary;
        else
            matches = false;
    });
    return read && matches && columns == 2;
}

// Why the file can't be our store, or empty when it is ours: nothing in it yet, or only our
// tables in our shape. Checked before anything is written, so a file of another program stays
// exactly as it was.
std::string CheckSchema(sqlite3* db)
{
    std::string error;
    std::vector<std::string> foreign;
    std::vector<const TableShape*> ours;
    bool read = ForEachRow(db, "SELECT type, name FROM sqlite_master WHERE name NOT LIKE 'sqlite\\_%' ESCAPE '\\'",
                           error, [&](sqlite3_stmt* row) {
                               std::string type = ColumnText(row, 0);
                               std::string name = ColumnText(row, 1);
                               for (const TableShape& table : OurTables)
                                   if (type == "table" && name == table.name)
                                   {
                                       ours.push_back(&table);
                                       return;
                                   }
                               foreign.push_back(type + " \"" + name + "\"");
                           });
    if (!read)
        return error;
    if (!foreign.empty())
    {
        std::string list;
        for (const std::string& item : foreign)
            list += (list.empty() ? "" : ", ") + item;
        return "it holds what another program keeps (" + ClipForLog(list) + "), so it is left as it is";
    }
    for (const TableShape* table : ours)
        if (!HasOurColumns(db, *table, error))
            return error.empty() ? std::string("its table \"") + table->name +
                                       "\" has other columns than ours, so it is left as it is"
                                 : error;
    return {};
}

struct Binding
{
    uint64_t generation = 0;   // the folder generation the database was opened for; 0 = none
    std::unique_ptr<StoreDatabase> database;
};

Binding& CurrentBinding()
{
    static Binding binding;
    return binding;
}

} // namespace

// Process-wide access ---------------------------------------------------------------------------

StoreDatabase* StoreDatabase::Current()
{
    Binding& binding = CurrentBinding();
    uint64_t generation = PersistentData::Generation();
    if (binding.generation == generation)
        return binding.database.get();

    // The folder changed (or first use): close the old file before opening the new one.
    binding.database.reset();
    binding.generation = generation;
    std::error_code error;
    if (!PersistentData::EnsureFolder(error))
    {
        Log::Error("Save store: cannot create the persistent data folder \"" + PersistentData::Folder().string() +
                   "\": " + error.message());
        return nullptr;
    }
    binding.database = Open(PersistentData::Folder() / FileName);
    return binding.database.get();
}

void StoreDatabase::CloseCurrent()
{
    Binding& binding = CurrentBinding();
    binding.database.reset();
    binding.generation = 0;
}

// One connection --------------------------------------------------------------------------------

std::unique_ptr<StoreDatabase> StoreDatabase::Open(const std::filesystem::path& path)
{
    sqlite3* db = nullptr;
    int result = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                 nullptr);
    auto fail = [&](const std::string& why) -> std::unique_ptr<StoreDatabase> {
        Log::Error("Save store: cannot open the database \"" + path.string() + "\": " + why +
                   "; nothing will be loaded or saved");
        sqlite3_close_v2(db);
        return nullptr;
    };
    if (result != SQLITE_OK)
        return fail(db ? sqlite3_errmsg(db) : sqlite3_errstr(result));
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, BusyTimeoutMs);
    if (std::string foreign = CheckSchema(db); !foreign.empty())
        return fail(foreign);

    // The pragma answers with the mode in force; a file system without shared memory stays in
    // the rollback journal, which is just as crash-safe, only slower.
    std::string mode;
    sqlite3_stmt* journal = nullptr;
    if (sqlite3_prepare_v2(db, JournalSetup, -1, &journal, nullptr) != SQLITE_OK)
        return fail(sqlite3_errmsg(db));
    result = sqlite3_step(journal);
    if (result == SQLITE_ROW)
        mode = reinterpret_cast<const char*>(sqlite3_column_text(journal, 0));
    sqlite3_finalize(journal);
    if (result != SQLITE_ROW)
        return fail(sqlite3_errmsg(db));
    if (mode != "wal")
        Log::Warning("Save store: the database \"" + path.string() + "\" runs in journal mode " + mode +
                     " instead of wal");

    if (sqlite3_exec(db, SyncSetup, nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_exec(db, Schema, nullptr, nullptr, nullptr) != SQLITE_OK)
        return fail(sqlite3_errmsg(db));

    std::unique_ptr<StoreDatabase> database(new StoreDatabase(db, path));
    if (!database->Prepare(database->records, "records", "value") ||
        !database->Prepare(database->prefs, "prefs", "value"))
    {
        std::string why = sqlite3_errmsg(db);
        database.reset();   // finalizes what was prepared and closes
        db = nullptr;
        return fail(why);
    }
    return database;
}

StoreDatabase::StoreDatabase(sqlite3* db, std::filesystem::path path) : db(db), path(std::move(path)) {}

StoreDatabase::~StoreDatabase()
{
    for (Statements* statements : {&records, &prefs})
    {
        sqlite3_finalize(statements->has);
        sqlite3_finalize(statements->load);
        sqlite3_finalize(statements->save);
        sqlite3_finalize(statements->remove);
    }
    sqlite3_close_v2(db);
}

bool StoreDatabase::Prepare(Statements& statements, const char* table, const char* valueColumn)
{
    auto prepare = [&](const std::string& sql, sqlite3_stmt*& statement) {
        return sqlite3_prepare_v3(db, sql.c_str(), -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) == SQLITE_OK;
    };
    std::string name = table;
    std::string value = valueColumn;
    return prepare("SELECT 1 FROM " + name + " WHERE key = ?1", statements.has) &&
           prepare("SELECT " + value + " FROM " + name + " WHERE key = ?1", statements.load) &&
           prepare("INSERT OR REPLACE INTO " + name + " (key, " + value + ") VALUES (?1, ?2)", statements.save) &&
           prepare("DELETE FROM " + name + " WHERE key = ?1", statements.remove);
}

void StoreDatabase::ReportFailure(Table table, const char* action, std::string_view key) const
{
    Log::Error(std::string(Label(table)) + ": cannot " + action + " \"" + std::string(key) + "\" in \"" +
               path.string() + "\": " + sqlite3_errmsg(db));
}

// Both tables -----------------------------------------------------------------------------------

bool StoreDatabase::Has(Table table, std::string_view key)
{
    sqlite3_stmt* statement = For(table).has;
    ResetGuard reset(statement);
    int result = BindKey(statement, key) ? sqlite3_step(statement) : SQLITE_MISUSE;
    if (result == SQLITE_ROW)
        return true;
    if (result != SQLITE_DONE)
        ReportFailure(table, "look up", key);
    return false;
}

bool StoreDatabase::Delete(Table table, std::string_view key)
{
    sqlite3_stmt* statement = For(table).remove;
    ResetGuard reset(statement);
    int result = BindKey(statement, key) ? sqlite3_step(statement) : SQLITE_MISUSE;
    if (result == SQLITE_DONE)
        return true;
    ReportFailure(table, "delete", key);
    return false;
}

// Records ---------------------------------------------------------------------------------------

std::optional<std::string> StoreDatabase::LoadText(std::string_view key, bool* failed)
{
    if (failed)
        *failed = false;
    sqlite3_stmt* statement = records.load;
    ResetGuard reset(statement);
    int result = BindKey(statement, key) ? sqlite3_step(statement) : SQLITE_MISUSE;
    if (result == SQLITE_ROW)
    {
        const unsigned char* text = sqlite3_column_text(statement, 0);
        int length = sqlite3_column_bytes(statement, 0);
        if (!text)
            return std::string();
        return std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(length));
    }
    if (result != SQLITE_DONE)
    {
        ReportFailure(Table::Records, "load", key);
        if (failed)
            *failed = true;
    }
    return std::nullopt;
}

bool StoreDatabase::SaveText(std::string_view key, std::string_view jsonText)
{
    sqlite3_stmt* statement = records.save;
    ResetGuard reset(statement);
    bool bound = BindKey(statement, key) &&
                 sqlite3_bind_text(statement, 2, jsonText.data(), static_cast<int>(jsonText.size()), SQLITE_STATIC) ==
                     SQLITE_OK;
    if (bound && sqlite3_step(statement) == SQLITE_DONE)
        return true;
    ReportFailure(Table::Records, "save", key);
    return false;
}

// Preferences -----------------------------------------------------------------------------------

std::optional<int64_t> StoreDatabase::LoadInt(std::string_view key)
{
    sqlite3_stmt* statement = prefs.load;
    ResetGuard reset(statement);
    int result = BindKey(statement, key) ? sqlite3_step(statement) : SQLITE_MISUSE;
    if (result == SQLITE_ROW)
    {
        if (sqlite3_column_type(statement, 0) == SQLITE_INTEGER)
            return sqlite3_column_int64(statement, 0);
        Log::Error("Player prefs: \"" + std::string(key) + "\" in \"" + path.string() +
                   "\" does not hold an integer; using the default");
        return std::nullopt;
    }
    if (result != SQLITE_DONE)
        ReportFailure(Table::Prefs, "load", key);
    return std::nullopt;
}

bool StoreDatabase::SaveInt(std::string_view key, int64_t value)
{
    sqlite3_stmt* statement = prefs.save;
    ResetGuard reset(statement);
    bool bound = BindKey(statement, key) && sqlite3_bind_int64(statement, 2, value) == SQLITE_OK;
    if (bound && sqlite3_step(statement) == SQLITE_DONE)
        return true;
    ReportFailure(Table::Prefs, "save", key);
    return false;
}

} // namespace engine
