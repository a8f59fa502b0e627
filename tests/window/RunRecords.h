#pragma once
// What two runs of the same script are compared by: float values bit for bit, and the rows of
// the key-value store's tables.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>

namespace window_tests {

// The float's bits in hex: two runs agree only if they made exactly the same number.
inline std::string Bits(float value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%08x", std::bit_cast<uint32_t>(value));
    return text;
}

// Every row of `table` as key -> value text.
inline void ReadTable(sqlite3* db, const char* table, std::map<std::string, std::string>& out)
{
    sqlite3_stmt* statement = nullptr;
    std::string sql = std::string("SELECT key, CAST(value AS TEXT) FROM ") + table;
    ASSERT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr), SQLITE_OK);
    while (sqlite3_step(statement) == SQLITE_ROW)
        out[reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))] =
            reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
    sqlite3_finalize(statement);
}

} // namespace window_tests
