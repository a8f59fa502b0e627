/*
 * Holds the text side of the store, on which the record templates in the header rest. Loads go
 * through Find and saves end in StoreText, each on the records table of the database current at
 * that moment.
 */
#include "engine/store/SaveStore.h"

#include "engine/core/Log.h"
#include "engine/store/StoreDatabase.h"

namespace engine {

// False also covers an unusable store or a failed lookup, so it does not prove that the key is
// absent.
bool SaveStore::HasKey(std::string_view key)
{
    StoreDatabase* database = StoreDatabase::Current();
    return database && database->Has(StoreDatabase::Table::Records, key);
}

bool SaveStore::Delete(std::string_view key)
{
    StoreDatabase* database = StoreDatabase::Current();
    return database && database->Delete(StoreDatabase::Table::Records, key);
}

SaveStore::Lookup SaveStore::Find(std::string_view key, std::string& text)
{
    StoreDatabase* database = StoreDatabase::Current();
    if (!database)
        return Lookup::Failed;
    // An empty result alone could mean no row or a failed read. The flag tells them apart, and
    // LoadOrCreate relies on that to store defaults only for Absent.
    bool failed = false;
    std::optional<std::string> found = database->LoadText(key, &failed);
    if (failed)
        return Lookup::Failed;
    if (!found)
        return Lookup::Absent;
    // `text` is written only on this path; the other outcomes leave it as the caller passed it.
    text = std::move(*found);
    return Lookup::Found;
}

std::optional<std::string> SaveStore::LoadText(std::string_view key)
{
    std::string text;
    if (Find(key, text) != Lookup::Found)
        return std::nullopt;
    return text;
}

std::string SaveStore::LoadText(std::string_view key, std::string defaultText)
{
    std::optional<std::string> text = LoadText(key);
    return text ? std::move(*text) : std::move(defaultText);
}

bool SaveStore::SaveText(std::string_view key, std::string_view jsonText)
{
    Json parsed;
    std::string error;
    // Parsing serves only as a check: `parsed` is dropped and the original text is stored, spacing
    // included.
    if (!ParseJson(jsonText, parsed, error))
    {
        ReportUnwritable(key, "the text is not valid JSON: " + error);
        return false;
    }
    return StoreText(key, jsonText);
}

bool SaveStore::StoreText(std::string_view key, std::string_view jsonText)
{
    StoreDatabase* database = StoreDatabase::Current();
    return database && database->SaveText(key, jsonText);
}

void SaveStore::ReportUnreadable(std::string_view key, std::string_view why)
{
    Log::Error("Save store: record \"" + std::string(key) + "\" cannot be read (" + ClipForLog(why) +
               "); using the default");
}

void SaveStore::ReportUnwritable(std::string_view key, std::string_view why)
{
    Log::Error("Save store: record \"" + std::string(key) + "\" was not saved (" + ClipForLog(why) + ")");
}

} // namespace engine
