#pragma once
// Shared by the store tests: a fresh data folder per test, and direct SQL access to the store's
// file so a test can plant rows the store itself would never write.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <optional>
#include <string>

#include "engine/store/PersistentData.h"
#include "engine/store/StoreDatabase.h"
#include "tests/support/TempDir.h"

namespace store_tests {

class StoreTest : public testing::Test
{
protected:
    void SetUp() override { engine::PersistentData::SetFolder(dir.Path()); }
    void TearDown() override { engine::StoreDatabase::CloseCurrent(); }

    std::filesystem::path DatabasePath() const { return dir.Path() / engine::StoreDatabase::FileName; }

    testing_support::TempDir dir;
};

// A second connection to a store file, as another program (or a hand edit) would open it.
class RawDatabase
{
public:
    explicit RawDatabase(const std::filesystem::path& path)
    {
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            ADD_FAILURE() << "cannot open " << path << ": " << sqlite3_errmsg(db);
        sqlite3_busy_timeout(db, 2000);
    }
    ~RawDatabase() { sqlite3_close_v2(db); }
    RawDatabase(const RawDatabase&) = delete;
    RawDatabase& operator=(const RawDatabase&) = delete;

    void Execute(const std::string& sql)
    {
        char* error = nullptr;
        if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK)
            ADD_FAILURE() << sql << ": " << (error ? error : "?");
        sqlite3_free(error);
    }

    // The first column of the first row, as text; empty when there is no row.
    std::optional<std::string> QueryText(const std::string& sql)
    {
        sqlite3_stmt* statement = nullptr;
        std::optional<std::string> result;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK)
        {
            ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db);
            return result;
        }
        if (sqlite3_step(statement) == SQLITE_ROW)
            result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        sqlite3_finalize(statement);
        return result;
    }

private:
    sqlite3* db = nullptr;
};

} // namespace store_tests
