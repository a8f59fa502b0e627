/*
 * Tests the JSON record store on real SQLite files, from plain round trips to damaged rows,
 * foreign databases and failed lookups. Typed values pass through the to_json and from_json
 * functions here on their way to text in the records table, and back on loading. RawDatabase or
 * direct sqlite3 calls plant content that the store would refuse to write. LogCapture then shows
 * how often a failure was reported, while the fixture's folder and the store's connection are
 * shared state that a test must put back after switching folders.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/store/Preferences.h"
#include "engine/store/SaveStore.h"
#include "tests/engine/store/StoreFixture.h"

using engine::LogCapture;
using engine::LogLevel;
using engine::SaveStore;
using store_tests::RawDatabase;

namespace {

struct XpRecord
{
    int xp = 0;
    int level = 0;
    friend bool operator==(const XpRecord&, const XpRecord&) = default;
};

// The JSON library finds this pair by argument-dependent lookup, so both must stay in the same
// namespace as XpRecord.
void to_json(nlohmann::json& json, const XpRecord& record)
{
    json = {{"xp", record.xp}, {"level", record.level}};
}

// at() throws when a field is absent and get_to() throws when its type is wrong. The
// unreadable-row test depends on both; a lookup with a fallback value would accept those rows
// silently.
void from_json(const nlohmann::json& json, XpRecord& record)
{
    json.at("xp").get_to(record.xp);
    json.at("level").get_to(record.level);
}

struct Amount
{
    int amount = 0;
    friend bool operator==(const Amount&, const Amount&) = default;
};

void to_json(nlohmann::json& json, const Amount& record)
{
    json = {{"Amount", record.amount}};
}

void from_json(const nlohmann::json& json, Amount& record)
{
    json.at("Amount").get_to(record.amount);
}

class SaveStoreTest : public store_tests::StoreTest
{
};

// Makes an SQL string literal by doubling inner single quotes, so it's becomes 'it''s'. Double
// quotes and backslashes pass through unchanged, which keeps JSON text intact.
std::string Quoted(const std::string& text)
{
    std::string result = "'";
    for (char c : text)
        result += c == '\'' ? std::string("''") : std::string(1, c);
    return result + "'";
}

} // namespace

TEST_F(SaveStoreTest, MissingKeyAnswersTheDefaultAndStoresNothing)
{
    LogCapture log;
    EXPECT_FALSE(SaveStore::HasKey("XpData"));
    // The default {7, 3} differs from a default-constructed record, so this proves the caller's
    // value is answered; the next line covers the call without one.
    EXPECT_EQ(SaveStore::Load<XpRecord>("XpData", XpRecord{7, 3}), (XpRecord{7, 3}));
    EXPECT_EQ(SaveStore::Load<XpRecord>("XpData"), XpRecord{});
    EXPECT_EQ(SaveStore::Load<float>("is_timer"), 0.0f);
    EXPECT_FALSE(SaveStore::Load<bool>("is_first_time_shown"));
    EXPECT_FALSE(SaveStore::LoadText("XpData").has_value());
    EXPECT_EQ(SaveStore::LoadText("XpData", "{}"), "{}");
    EXPECT_FALSE(SaveStore::HasKey("XpData"));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SaveStoreTest, RecordsRoundTripWholeAndASaveReplacesTheRecord)
{
    ASSERT_TRUE(SaveStore::Save("XpData", XpRecord{15, 2}));
    EXPECT_TRUE(SaveStore::HasKey("XpData"));
    EXPECT_EQ(SaveStore::Load<XpRecord>("XpData"), (XpRecord{15, 2}));
    // Object keys come out in alphabetical order, level before xp, although to_json lists xp
    // first.
    EXPECT_EQ(SaveStore::LoadText("XpData"), R"({"level":2,"xp":15})");

    ASSERT_TRUE(SaveStore::Save("XpData", XpRecord{40, 3}));
    EXPECT_EQ(SaveStore::Load<XpRecord>("XpData"), (XpRecord{40, 3}));

    // The shape of the resource amounts: a map from resource id to a record.
    std::map<int, Amount> amounts{{0, {50}}, {1, {0}}, {2, {7}}};
    // JSON object keys must be strings, so the library writes a map with int keys as an array of
    // pairs, such as [0,{"Amount":50}].
    ASSERT_TRUE(SaveStore::Save("ResourceDatabase", amounts));
    EXPECT_EQ((SaveStore::Load<std::map<int, Amount>>("ResourceDatabase")), amounts);
    EXPECT_EQ(SaveStore::Load<XpRecord>("XpData"), (XpRecord{40, 3}));
}

TEST_F(SaveStoreTest, PlainValuesRoundTrip)
{
    ASSERT_TRUE(SaveStore::Save("is_timer", 12.25f));
    // 0.1f has no exact binary form, so the exact comparison below fails if too few digits are
    // stored.
    ASSERT_TRUE(SaveStore::Save("precise", 0.1f));
    ASSERT_TRUE(SaveStore::Save("is_first_time_shown", true));
    ASSERT_TRUE(SaveStore::Save("progression_level", -5));
    ASSERT_TRUE(SaveStore::Save("largest", std::numeric_limits<int>::max()));
    // Mixes quotes that JSON must escape with a two-byte UTF-8 character.
    ASSERT_TRUE(SaveStore::Save("name", std::string("Default \"quoted\" \xc3\xa9")));
    ASSERT_TRUE(SaveStore::Save("list", std::vector<int>{3, 1, 2}));

    EXPECT_EQ(SaveStore::Load<float>("is_timer"), 12.25f);
    EXPECT_EQ(SaveStore::Load<float>("precise"), 0.1f);
    EXPECT_TRUE(SaveStore::Load<bool>("is_first_time_shown"));
    EXPECT_EQ(SaveStore::Load<int>("progression_level"), -5);
    EXPECT_EQ(SaveStore::Load<int>("largest"), std::numeric_limits<int>::max());
    EXPECT_EQ(SaveStore::Load<std::string>("name"), "Default \"quoted\" \xc3\xa9");
    EXPECT_EQ(SaveStore::Load<std::vector<int>>("list"), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(SaveStore::LoadText("is_first_time_shown"), "true");
}

TEST_F(SaveStoreTest, KeysAreExactTextAndNeverPartOfTheQuery)
{
    // These differ by case, by a trailing space or by being empty, or hold SQL and JSON
    // punctuation. The last one passes its length, 10, because the plain constructor would stop at
    // the NUL.
    const std::vector<std::string> keys = {
        "key", "Key", "key ", "", "'); DROP TABLE records; --", "a\"b", "\xe2\x98\x83 snow", std::string("nul\0inside", 10),
    };
    // Everything is saved before anything is read. If "Key" and "key" were treated as one, the
    // second save would replace the first and "key" would load 1 instead of 0.
    for (size_t i = 0; i < keys.size(); ++i)
        ASSERT_TRUE(SaveStore::Save(keys[i], static_cast<int>(i))) << i;
    for (size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(SaveStore::Load<int>(keys[i], -1), static_cast<int>(i)) << i;
    // Would be found if the key with the NUL had been cut off there.
    EXPECT_FALSE(SaveStore::HasKey("nul"));
    EXPECT_FALSE(SaveStore::HasKey("KEY"));
}

TEST_F(SaveStoreTest, RecordsLiveInOneWalDatabaseInTheDataFolderAndSurviveAReopen)
{
    ASSERT_TRUE(SaveStore::Save("GameData", 4));
    engine::StoreDatabase::CloseCurrent();
    ASSERT_TRUE(std::filesystem::is_regular_file(DatabasePath()));
    {
        RawDatabase raw(DatabasePath());
        // WAL mode is recorded in the database file itself, so a fresh connection reports it too.
        EXPECT_EQ(raw.QueryText("PRAGMA journal_mode"), "wal");
        EXPECT_EQ(raw.QueryText("SELECT value FROM records WHERE key = 'GameData'"), "4");
    }
    EXPECT_EQ(SaveStore::Load<int>("GameData"), 4);
}

TEST_F(SaveStoreTest, DeleteRemovesOnlyThatKey)
{
    ASSERT_TRUE(SaveStore::Save("a", 1));
    ASSERT_TRUE(SaveStore::Save("b", 2));
    EXPECT_TRUE(SaveStore::Delete("a"));
    EXPECT_FALSE(SaveStore::HasKey("a"));
    EXPECT_EQ(SaveStore::Load<int>("a", 9), 9);
    EXPECT_EQ(SaveStore::Load<int>("b"), 2);
    EXPECT_TRUE(SaveStore::Delete("never-there"));
}

// A row that does not read as the record: an error naming the key, the default, and the row
// untouched until the game saves that key again.
TEST_F(SaveStoreTest, UnreadableRecordLogsItsKeyAnswersTheDefaultAndKeepsTheRow)
{
    const std::vector<std::string> badRows = {
        "{\"xp\": 10, \"level\"",              // cut off
        "not json at all",
        "",
        "\"a string\"",                        // JSON of another shape
        "[1, 2]",
        "{\"xp\": \"ten\", \"level\": 1}",     // a field of the wrong type
        "{\"level\": 1}",                      // a field missing
        "null",
    };
    ASSERT_NE(engine::StoreDatabase::Current(), nullptr);   // creates the file and its tables
    for (const std::string& bad : badRows)
    {
        SCOPED_TRACE(bad);
        {
            RawDatabase raw(DatabasePath());
            raw.Execute("INSERT OR REPLACE INTO records (key, value) VALUES ('XpData', " + Quoted(bad) + ")");
        }
        LogCapture log;
        EXPECT_EQ(SaveStore::Load<XpRecord>("XpData", XpRecord{1, 1}), (XpRecord{1, 1}));
        // Counts lines of every level, so an extra warning would fail as well.
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
        EXPECT_NE(log.Lines()[0].text.find("\"XpData\""), std::string::npos) << log.Lines()[0].text;
        EXPECT_TRUE(SaveStore::HasKey("XpData"));
        // LoadText hands back the stored text without parsing it into a record. For the empty row
        // this also tells an existing empty text from no row.
        EXPECT_EQ(SaveStore::LoadText("XpData"), bad);
    }

    // A normal save is what replaces the damaged row, after which loading is silent again.
    ASSERT_TRUE(SaveStore::Save("XpData", XpRecord{3, 0}));
    LogCapture log;
    EXPECT_EQ(SaveStore::Load<XpRecord>("XpData"), (XpRecord{3, 0}));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SaveStoreTest, RefusedWritesReportFailureAndKeepTheOldRecord)
{
    ASSERT_TRUE(SaveStore::Save("name", std::string("old")));
    LogCapture log;
    // Text is checked as JSON before it is written.
    EXPECT_FALSE(SaveStore::SaveText("name", "{oops"));
    // The bytes 0xff and 0xfe never occur in UTF-8, so this string cannot become valid JSON text.
    EXPECT_FALSE(SaveStore::Save("name", std::string("\xff\xfe not UTF-8")));
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 2u);
    for (const std::string& line : log.Texts(LogLevel::Error))
        EXPECT_NE(line.find("\"name\""), std::string::npos) << line;
    EXPECT_EQ(SaveStore::Load<std::string>("name"), "old");

    // Accepted text is kept as given, outer spaces included, not parsed and written out again.
    EXPECT_TRUE(SaveStore::SaveText("name", " [1, 2] "));
    EXPECT_EQ(SaveStore::LoadText("name"), " [1, 2] ");
}

TEST_F(SaveStoreTest, ChangingTheDataFolderOpensThatFoldersDatabase)
{
    testing_support::TempDir other;
    ASSERT_TRUE(SaveStore::Save("GameData", 1));
    // No explicit close is needed: the next store call notices the new folder and opens its
    // database.
    engine::PersistentData::SetFolder(other.Path());
    EXPECT_FALSE(SaveStore::HasKey("GameData"));
    ASSERT_TRUE(SaveStore::Save("GameData", 2));
    EXPECT_TRUE(std::filesystem::exists(other.Path() / engine::StoreDatabase::FileName));

    engine::PersistentData::SetFolder(dir.Path());
    // Answers 1, not 2, so the two folders really hold separate records.
    EXPECT_EQ(SaveStore::Load<int>("GameData"), 1);
}

// A store that can't open its database says so once and then fails every call safely.
TEST_F(SaveStoreTest, AnUnusableDatabaseIsReportedOnceAndEveryCallFailsSafely)
{
    struct Case
    {
        const char* name;
        // Receives a path that does not exist yet and puts the obstacle there, which lets the
        // third case make the folder itself a file.
        void (*prepare)(const std::filesystem::path& folder);
    };
    const Case cases[] = {
        {"database path is a folder",
         [](const std::filesystem::path& folder) { std::filesystem::create_directories(folder / "store.db"); }},
        {"database file is not a database",
         [](const std::filesystem::path& folder) {
             std::filesystem::create_directories(folder);
             // 4096 bytes of x lack the header SQLite expects at the start of a database file.
             testing_support::WriteFile(folder / "store.db", std::string(4096, 'x'));
         }},
        {"data folder is a file",
         [](const std::filesystem::path& folder) { testing_support::WriteFile(folder, "a file, not a folder"); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        testing_support::TempDir base;
        std::filesystem::path folder = base.Path() / "data";
        c.prepare(folder);
        // Remembers the content where a regular file exists, which is the second case; the others
        // leave this empty and skip the comparison below.
        std::string before = std::filesystem::is_regular_file(folder / "store.db")
                                 ? testing_support::ReadFile(folder / "store.db")
                                 : std::string();

        LogCapture log;
        engine::PersistentData::SetFolder(folder);
        // Three rounds of eight calls make 24 failures but one log line. Preferences and SaveStore
        // share the same database, so they share that report too.
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_FALSE(SaveStore::HasKey("XpData"));
            EXPECT_EQ(SaveStore::Load<XpRecord>("XpData", XpRecord{2, 2}), (XpRecord{2, 2}));
            EXPECT_FALSE(SaveStore::Save("XpData", XpRecord{5, 5}));
            EXPECT_FALSE(SaveStore::SaveText("XpData", "{}"));
            EXPECT_FALSE(SaveStore::Delete("XpData"));
            EXPECT_EQ(engine::Preferences::GetInt("CurrentLayer", 3), 3);
            EXPECT_FALSE(engine::Preferences::SetInt("CurrentLayer", 4));
            EXPECT_FALSE(engine::Preferences::HasKey("CurrentLayer"));
        }
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
        EXPECT_NE(log.Lines()[0].text.find(folder.string()), std::string::npos) << log.Lines()[0].text;
        if (!before.empty())
        {
            EXPECT_EQ(testing_support::ReadFile(folder / "store.db"), before);
        }
        // Moves the store back to the fixture's folder before base goes out of scope.
        engine::PersistentData::SetFolder(dir.Path());
    }
}

// A database of another program (or of another shape) is refused before anything is written,
// so the file stays byte for byte what it was; the error names it.
TEST_F(SaveStoreTest, ADatabaseOfAnotherShapeIsRefusedUnchanged)
{
    // The first two have unrelated or differently shaped tables. The last two begin with the very
    // records table that the store accepts elsewhere, but add a prefs table whose values are TEXT,
    // or a view, so one matching table is not enough.
    const char* schemas[] = {
        "CREATE TABLE contacts (name TEXT, phone TEXT)",
        "CREATE TABLE records (id INTEGER PRIMARY KEY, data BLOB)",
        "CREATE TABLE records (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) WITHOUT ROWID;"
        "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) WITHOUT ROWID",
        "CREATE TABLE records (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) WITHOUT ROWID;"
        "CREATE VIEW everything AS SELECT * FROM records",
    };
    for (const char* schema : schemas)
    {
        SCOPED_TRACE(schema);
        testing_support::TempDir folder;
        const std::filesystem::path file = folder.Path() / engine::StoreDatabase::FileName;
        {
            // Uses sqlite3_open because it creates the file; RawDatabase opens existing files
            // only.
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
            ASSERT_EQ(sqlite3_exec(db, schema, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
            sqlite3_close(db);
        }
        const std::string before = testing_support::ReadFile(file);

        LogCapture log;
        engine::PersistentData::SetFolder(folder.Path());
        EXPECT_FALSE(SaveStore::Save("XpData", XpRecord{1, 1}));
        EXPECT_FALSE(engine::Preferences::SetInt("CurrentLayer", 2));
        // Closed before the comparison, so that nothing still held by a connection could escape
        // it.
        engine::StoreDatabase::CloseCurrent();

        EXPECT_TRUE(testing_support::ReadFile(file) == before) << "the file was changed";
        EXPECT_FALSE(std::filesystem::exists(folder.Path() / "store.db-wal"));
        // Two refused writes, through two different classes, still give one error.
        ASSERT_EQ(log.Texts(LogLevel::Error).size(), 1u);
        const std::string line = log.Texts(LogLevel::Error)[0];
        // rfind with position 0 matches at the start only, so this tests for a prefix.
        EXPECT_EQ(line.rfind("Save store: cannot open the database \"" + file.string() + "\": ", 0), 0u) << line;
        EXPECT_NE(line.find("left as it is"), std::string::npos) << line;
    }
    engine::PersistentData::SetFolder(dir.Path());
}

// A store written before the preferences had their table is ours: it gains that table.
TEST_F(SaveStoreTest, AStoreWithOnlyTheRecordsTableIsOursAndGainsThePreferences)
{
    {
        // Planted before the first store call of this test, because the store examines the file
        // when it opens it.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(DatabasePath().c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db,
                               "CREATE TABLE records (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) WITHOUT ROWID;"
                               "INSERT INTO records VALUES ('XpData', '{\"xp\":4,\"level\":1}')",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    LogCapture log;
    EXPECT_EQ(SaveStore::Load<XpRecord>("XpData"), (XpRecord{4, 1}));
    EXPECT_TRUE(engine::Preferences::SetInt("CurrentLayer", 2));
    EXPECT_EQ(engine::Preferences::GetInt("CurrentLayer"), 2);
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
}

TEST_F(SaveStoreTest, LoadOrCreateStoresTheDefaultsOnlyWhenTheKeyIsAbsent)
{
    LogCapture log;
    // First start: the defaults are answered and stored at once.
    EXPECT_EQ(SaveStore::LoadOrCreate("XpData", XpRecord{0, 1}), (XpRecord{0, 1}));
    EXPECT_EQ(SaveStore::LoadText("XpData"), R"({"level":1,"xp":0})");
    // Later starts read the record.
    ASSERT_TRUE(SaveStore::Save("XpData", XpRecord{30, 2}));
    // The stored {30, 2} wins over the defaults {0, 1}, so they must not be written over it.
    EXPECT_EQ(SaveStore::LoadOrCreate("XpData", XpRecord{0, 1}), (XpRecord{30, 2}));
    EXPECT_TRUE(log.Lines().empty());

    // An unreadable record: logged, the defaults answered, the row kept for the next save.
    {
        RawDatabase raw(DatabasePath());
        raw.Execute("UPDATE records SET value = '{\"xp\": 1' WHERE key = 'XpData'");
    }
    EXPECT_EQ(SaveStore::LoadOrCreate("XpData", XpRecord{0, 1}), (XpRecord{0, 1}));
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u);
    EXPECT_EQ(SaveStore::LoadText("XpData"), "{\"xp\": 1");
}

// When the store can't tell whether the key is there, saving the defaults could replace the
// player's record the moment the failure passes: nothing is stored.
TEST_F(SaveStoreTest, LoadOrCreateStoresNothingWhenTheLookupFails)
{
    // Any save will do here: it creates the file and tables and leaves the store's connection
    // open, so that the table can vanish underneath it.
    ASSERT_TRUE(SaveStore::Save("other", 1));
    {
        RawDatabase raw(DatabasePath());
        raw.Execute("DROP TABLE records");
    }
    LogCapture log;
    // The caller still gets usable defaults; a failed lookup is kept apart from an absent key.
    EXPECT_EQ(SaveStore::LoadOrCreate("XpData", XpRecord{0, 1}), (XpRecord{0, 1}));
    ASSERT_EQ(log.Texts(LogLevel::Error).size(), 1u) << log.Texts(LogLevel::Error).back();
    EXPECT_NE(log.Texts(LogLevel::Error)[0].find("cannot load \"XpData\""), std::string::npos)
        << log.Texts(LogLevel::Error)[0];
}

// Rows no reader of ours could take apart safely: numbers that don't fit an int, nesting deeper
// than any record has, text that never ends. Each is unreadable, on one line of sane length.
TEST_F(SaveStoreTest, OutsideNumbersNestingAndHugeRowsAreUnreadableNotUndefined)
{
    struct Case
    {
        std::string row;
        // A callable per case, since the type to load and the expected default differ.
        std::function<void()> load;
    };
    // 50000 nested arrays: well-formed JSON, so depth is the sole reason to refuse it.
    const std::string deep = std::string(50000, '[') + std::string(50000, ']');
    // -2147483649 is one below the smallest 32-bit int, 1e30 is far above the largest, and 2.5
    // would lose its fraction. The last row opens a string of 1048576 characters and never closes
    // it.
    const std::vector<Case> cases = {
        {"1e30", [] { EXPECT_EQ(SaveStore::Load<int>("key", -1), -1); }},
        {"-2147483649", [] { EXPECT_EQ(SaveStore::Load<int>("key", -1), -1); }},
        {"2.5", [] { EXPECT_EQ(SaveStore::Load<int>("key", -1), -1); }},
        {"[1, 1e10]", [] { EXPECT_EQ(SaveStore::Load<std::vector<int>>("key", {7}), std::vector<int>{7}); }},
        {"{\"xp\":" + deep + ",\"level\":1}", [] { EXPECT_EQ(SaveStore::Load<XpRecord>("key"), XpRecord{}); }},
        {"\"" + std::string(1 << 20, 'x'), [] { EXPECT_EQ(SaveStore::Load<std::string>("key", "d"), "d"); }},
    };
    ASSERT_NE(engine::StoreDatabase::Current(), nullptr);
    for (const Case& c : cases)
    {
        // Cut to 40 characters so that a failure message does not print a megabyte.
        SCOPED_TRACE(c.row.substr(0, 40));
        {
            RawDatabase raw(DatabasePath());
            raw.Execute("INSERT OR REPLACE INTO records (key, value) VALUES ('key', " + Quoted(c.row) + ")");
        }
        LogCapture log;
        c.load();
        ASSERT_EQ(log.Texts(LogLevel::Error).size(), 1u);
        const std::string line = log.Texts(LogLevel::Error)[0];
        EXPECT_EQ(line.rfind("Save store: record \"key\" cannot be read (", 0), 0u) << line.substr(0, 200);
        // The limit holds even for the megabyte row, so the message cannot quote a row in full.
        EXPECT_LT(line.size(), 600u);
    }

    // Whole numbers spelled with a fraction part still read.
    ASSERT_TRUE(SaveStore::SaveText("key", "[3.0, -4e0]"));
    EXPECT_EQ(SaveStore::Load<std::vector<int>>("key"), (std::vector<int>{3, -4}));

    // Text too deep for the readers is not stored in the first place.
    LogCapture log;
    EXPECT_FALSE(SaveStore::SaveText("key", deep));
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u);
}
