#pragma once
// The key-value save store: each record is JSON text kept whole under its string key, in the
// database of the persistent data folder (see StoreDatabase.h), so a crash never leaves half a
// record. Game components call it like a static save service:
//
//     XpSaveData data = engine::SaveStore::Load<XpSaveData>("XpData");
//     engine::SaveStore::Save("XpData", data);
//
// Record types give nlohmann's to_json/from_json. There is one store per process, bound to the
// current persistent data folder: it opens the database on first use and reopens it after the
// folder changes (PersistentData::SetFolder). When the database cannot be opened, that is logged
// once and every operation fails safely: loads answer their defaults, saves answer false.
// Main thread only; not for use from static destructors.

#include <exception>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class SaveStore
{
public:
    // Keys ---------------------------------------------------------------------------------------
    static bool HasKey(std::string_view key);
    // Removes the record; true when the store is usable and the key is gone (absent or removed).
    static bool Delete(std::string_view key);

    // JSON text ----------------------------------------------------------------------------------
    // The stored text; empty when the key is absent or the store is unusable.
    static std::optional<std::string> LoadText(std::string_view key);
    static std::string LoadText(std::string_view key, std::string defaultText);
    // Stores `jsonText` whole, in one transaction. Text that is not JSON is refused with an error
    // line, so every stored record stays readable. False when nothing was stored.
    static bool SaveText(std::string_view key, std::string_view jsonText);

    // Records ------------------------------------------------------------------------------------
    // The record under `key`, or `defaultValue` when it is absent. A record that can't be read
    // (not JSON, or JSON of another shape) logs an error naming the key and answers the default;
    // the stored row is left as it is until the next Save of that key.
    template <class T>
    static T Load(std::string_view key, T defaultValue = T{});

    // Stores `value` as compact JSON, whole, in one transaction. False (with an error line) when
    // the value can't be written as JSON or the store refuses the write.
    template <class T>
    static bool Save(std::string_view key, const T& value);

private:
    static void ReportUnreadable(std::string_view key, std::string_view why);
    static void ReportUnwritable(std::string_view key, std::string_view why);
    static bool StoreText(std::string_view key, std::string_view jsonText);   // known to be JSON
};

template <class T>
T SaveStore::Load(std::string_view key, T defaultValue)
{
    std::optional<std::string> text = LoadText(key);
    if (!text)
        return defaultValue;
    nlohmann::json json = nlohmann::json::parse(*text, nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded())
    {
        ReportUnreadable(key, "it is not valid JSON");
        return defaultValue;
    }
    try
    {
        return json.template get<T>();
    }
    catch (const std::exception& error)
    {
        ReportUnreadable(key, error.what());
        return defaultValue;
    }
}

template <class T>
bool SaveStore::Save(std::string_view key, const T& value)
{
    std::string text;
    try
    {
        nlohmann::json json = value;
        text = json.dump();
    }
    catch (const std::exception& error)
    {
        ReportUnwritable(key, error.what());
        return false;
    }
    return StoreText(key, text);
}

} // namespace engine
