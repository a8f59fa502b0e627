/*
 * Reads and writes integer preferences through the prefs table of whichever database is current.
 * Each call asks for that database afresh and keeps no pointer or value, so a change of folder
 * takes effect at the next call.
 */
#include "engine/store/Preferences.h"

#include <limits>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/store/StoreDatabase.h"

namespace engine {

bool Preferences::HasKey(std::string_view key)
{
    StoreDatabase* database = StoreDatabase::Current();
    return database && database->Has(StoreDatabase::Table::Prefs, key);
}

int Preferences::GetInt(std::string_view key, int defaultValue)
{
    StoreDatabase* database = StoreDatabase::Current();
    if (!database)
        return defaultValue;
    // Empty for an absent key, a value that is not an integer and a failed read alike; all three
    // end in the default.
    std::optional<int64_t> value = database->LoadInt(key);
    if (!value)
        return defaultValue;
    // Only SetInt writes this table, so a wider value means the file was edited by hand.
    if (*value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max())
    {
        Log::Error("Player prefs: \"" + std::string(key) + "\" holds " + std::to_string(*value) +
                   ", outside the integer range; using the default");
        return defaultValue;
    }
    // The check above makes this cast lossless: a stored 3000000000 fits int64_t but exceeds
    // 2147483647, so it never gets here.
    return static_cast<int>(*value);
}

bool Preferences::SetInt(std::string_view key, int value)
{
    StoreDatabase* database = StoreDatabase::Current();
    return database && database->SaveInt(key, value);
}

bool Preferences::DeleteKey(std::string_view key)
{
    StoreDatabase* database = StoreDatabase::Current();
    return database && database->Delete(StoreDatabase::Table::Prefs, key);
}

} // namespace engine
