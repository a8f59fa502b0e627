#pragma once
// The key-value save store: each record is JSON text kept whole under its string key, in the
// database of the persistent data folder (see StoreDatabase.h), so a crash never leaves half a
// record. Game components call it like a static save service:
//
//     XpSaveData data = engine::SaveStore::LoadOrCreate("XpData", XpSaveData{});
//     engine::SaveStore::Save("XpData", data);
//
// Record types give nlohmann's to_json/from_json and read their fields with RecordFields.h.
// There is one store per process, bound to the current persistent data folder: it opens the
// database on first use and reopens it after the folder changes (PersistentData::SetFolder).
// When the database cannot be opened, that is logged once and every operation fails safely:
// loads answer their defaults, saves answer false. Main thread only; not for use from static
// destructors.

#include <exception>
#include <stdexcept>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/JsonText.h"
#include "engine/store/RecordFields.h"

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
    // Stores `jsonText` whole, in one transaction. Text that is not JSON (or nests deeper than
    // the readers take) is refused with an error line, so every stored record stays readable.
    // False when nothing was stored.
    static bool SaveText(std::string_view key, std::string_view jsonText);

    // Records ------------------------------------------------------------------------------------
    // The record under `key`, or `defaultValue` when it is absent. A record that can't be read
    // (not JSON, or JSON of another shape) logs an error naming the key and answers the default;
    // the stored row is left as it is until the next Save of that key.
    template <class T>
    static T Load(std::string_view key, T defaultValue = T{});

    // The record under `key`; when the key is absent, `defaults` are stored at once (a first
    // start) and answered. An unreadable record is logged and answered with `defaults` as Load
    // does, its row left as it is. When the store can't even tell whether the key is there (the
    // database failed, which is logged), `defaults` are answered and nothing is stored, so a
    // passing failure never replaces a record that exists.
    template <class T>
    static T LoadOrCreate(std::string_view key, T defaults);

    // Stores `value` as compact JSON, whole, in one transaction. False (with an error line) when
    // the value can't be written as JSON or the store refuses the write.
    template <class T>
    static bool Save(std::string_view key, const T& value);

private:
    enum class Lookup { Found, Absent, Failed };

    static Lookup Find(std::string_view key, std::string& text);
    template <class T>
    static T Read(std::string_view key, const std::string& text, T defaultValue);
    template <class T>
    static T ReadValue(const Json& json);
    static void ReportUnreadable(std::string_view key, std::string_view why);
    static void ReportUnwritable(std::string_view key, std::string_view why);
    static bool StoreText(std::string_view key, std::string_view jsonText);   // known to be JSON
};

// Whole numbers go through the checked reader: nlohmann's own conversion of 1e30 to an int is
// undefined behaviour. Records read their fields with RecordFields.h the same way.
template <class T>
T SaveStore::ReadValue(const Json& json)
{
    if constexpr (std::is_same_v<T, int>)
        return ReadWholeNumber(json, "the value");
    else if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>)
        static_assert(!sizeof(T), "store whole numbers as int, which the store reads checked");
    else if constexpr (std::is_same_v<T, std::vector<int>>)
    {
        if (!json.is_array())
            throw std::invalid_argument("the value is not a list");
        T list;
        for (const Json& item : json)
            list.push_back(ReadWholeNumber(item, "an item of the list"));
        return list;
    }
    else
        return json.template get<T>();
}

template <class T>
T SaveStore::Read(std::string_view key, const std::string& text, T defaultValue)
{
    Json json;
    std::string error;
    if (!ParseJson(text, json, error))
    {
        ReportUnreadable(key, "it is not valid JSON: " + error);
        return defaultValue;
    }
    try
    {
        return ReadValue<T>(json);
    }
    catch (const std::exception& failure)
    {
        ReportUnreadable(key, failure.what());
        return defaultValue;
    }
}

template <class T>
T SaveStore::Load(std::string_view key, T defaultValue)
{
    std::optional<std::string> text = LoadText(key);
    return text ? Read<T>(key, *text, std::move(defaultValue)) : defaultValue;
}

template <class T>
T SaveStore::LoadOrCreate(std::string_view key, T defaults)
{
    std::string text;
    switch (Find(key, text))
    {
    case Lookup::Found: return Read<T>(key, text, std::move(defaults));
    case Lookup::Absent: Save(key, defaults); return defaults;
    case Lookup::Failed: break;
    }
    return defaults;
}

template <class T>
bool SaveStore::Save(std::string_view key, const T& value)
{
    std::string text;
    try
    {
        Json json = value;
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
