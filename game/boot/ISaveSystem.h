#pragma once
// The framework's key-value save interface: typed values under string keys, kept in memory and
// written to a file under a save mode, with a callback that says whether the file was written.
//
// Values are stored as their JSON text. Typed reads and writes are templates over the text
// operations, so any type with nlohmann to_json/from_json can be stored; a byte array
// (`ByteArray`) is stored as base64 text, and `std::optional<T>` is the form of a type that can
// hold null (read errors then raise instead of answering the default, see GetValue).

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/JsonText.h"
#include "engine/scene/TypeRegistry.h"

namespace Ombrix::Lite::Utils {

enum class SaveMode
{
    Normal = 0,   // write the file unless the cooldown is running
    Force = 1,    // write the file, cooldown or not
    Skip = 2,     // change memory only, never write
};

using SavedCallback = std::function<void(bool)>;
using ByteArray = std::vector<std::uint8_t>;

namespace detail {

std::string EncodeBase64(const ByteArray& bytes);

// Stored values may carry type names ("$type") where a value's runtime type differed from its
// declared one. A name is only accepted when it is one of the game's own registered types; any
// other name makes the value unreadable (std::invalid_argument), so a file can't pick a type.
// Recursive, over values parsed with the readers' depth limit (engine::MaxJsonDepth) only.
void CheckTypeNames(const nlohmann::json& value);
// False when `text` is not canonical base64.
bool DecodeBase64(const std::string& text, ByteArray& bytes);

// How a value type is written as JSON text and read back. Reading throws on text that does not
// read as the type (nlohmann's errors, or std::invalid_argument).
template <class T>
struct SaveValue
{
    static constexpr bool nullable = false;
    static std::string Write(const T& value) { return nlohmann::json(value).dump(); }
    static T Read(const nlohmann::json& json)
    {
        // Numbers are strict: 2.5 is not an int, 1 is not a bool.
        if constexpr (std::is_same_v<T, bool>)
        {
            if (!json.is_boolean())
                throw std::invalid_argument("not a boolean");
        }
        else if constexpr (std::is_integral_v<T>)
        {
            if (!json.is_number_integer())
                throw std::invalid_argument("not a whole number");
            bool fits = json.is_number_unsigned() ? std::in_range<T>(json.get<std::uint64_t>())
                                                  : std::in_range<T>(json.get<std::int64_t>());
            if (!fits)
                throw std::invalid_argument("a whole number out of range");
        }
        else if constexpr (std::is_floating_point_v<T>)
        {
            if (!json.is_number())
                throw std::invalid_argument("not a number");
            // A double beyond a float's range has no float value.
            if (std::fabs(json.get<double>()) > static_cast<double>(std::numeric_limits<T>::max()))
                throw std::invalid_argument("a number out of range");
        }
        return json.get<T>();
    }
};

// Lists are read item by item with the item's own rules, so [1e10] is not a list of ints.
template <class X>
struct SaveValue<std::vector<X>>
{
    static constexpr bool nullable = false;
    static std::string Write(const std::vector<X>& list) { return nlohmann::json(list).dump(); }
    static std::vector<X> Read(const nlohmann::json& json)
    {
        if (!json.is_array())
            throw std::invalid_argument("not a list");
        std::vector<X> list;
        list.reserve(json.size());
        for (const nlohmann::json& item : json)
            list.push_back(SaveValue<X>::Read(item));
        return list;
    }
};

template <>
struct SaveValue<ByteArray>
{
    static constexpr bool nullable = false;
    static std::string Write(const ByteArray& bytes) { return nlohmann::json(EncodeBase64(bytes)).dump(); }
    static ByteArray Read(const nlohmann::json& json)
    {
        ByteArray bytes;
        if (!json.is_string() || !DecodeBase64(json.get<std::string>(), bytes))
            throw std::invalid_argument("not base64 bytes");
        return bytes;
    }
};

// A type that can hold null.
template <class T>
struct SaveValue<std::optional<T>>
{
    static constexpr bool nullable = true;
    static std::string Write(const std::optional<T>& value)
    {
        return value ? SaveValue<T>::Write(*value) : std::string("null");
    }
    static std::optional<T> Read(const nlohmann::json& json)
    {
        if (json.is_null())
            return std::nullopt;
        return SaveValue<T>::Read(json);
    }
};

} // namespace detail

class ISaveSystem
{
public:
    virtual ~ISaveSystem() = default;

    virtual void InitSaveData(bool& saveDataValid) = 0;
    // The stored JSON text under `key`, or none (key absent, or no data yet).
    virtual std::optional<std::string> GetValueText(const std::string& key) = 0;
    virtual void SetValueText(const std::string& key, std::string jsonText, SaveMode saveMode,
                              SavedCallback savedToFileCallback) = 0;
    virtual void RemoveKey(const std::string& key, SaveMode saveMode = SaveMode::Normal,
                           SavedCallback savedToFileCallback = {}) = 0;
    virtual void RemoveKeys(const std::vector<std::string>& keys, SaveMode saveMode = SaveMode::Normal,
                            SavedCallback savedToFileCallback = {}) = 0;
    virtual void RemoveAllData(SavedCallback savedToFileCallback = {}) = 0;
    virtual bool HasKey(const std::string& key) = 0;
    virtual void SaveData(SaveMode saveMode = SaveMode::Normal, SavedCallback savedToFileCallback = {}) = 0;

    // Reads memory only. An empty key is an argument error "Key must have a value"; an absent key
    // gives the default; text that does not read as a T gives the default, except for a type that
    // can hold null with a null default, where the read error is raised.
    template <class T>
    T GetValue(const std::string& key, T defaultValue = T{});

    // Stores the JSON text of `value` under `key`, then saves under `saveMode`.
    template <class T>
    void SetValue(const std::string& key, const T& value, SaveMode saveMode = SaveMode::Normal,
                  SavedCallback savedToFileCallback = {})
    {
        SetValueText(key, detail::SaveValue<T>::Write(value), saveMode, std::move(savedToFileCallback));
    }
};

template <class T>
T ISaveSystem::GetValue(const std::string& key, T defaultValue)
{
    if (key.empty())
        throw std::invalid_argument("Key must have a value");
    std::optional<std::string> text = GetValueText(key);
    if (!text)
        return defaultValue;

    using Codec = detail::SaveValue<T>;
    T value{};
    try
    {
        nlohmann::json json;
        std::string error;
        if (!engine::ParseJson(*text, json, error))
            throw std::invalid_argument("the stored text is not JSON: " + error);
        detail::CheckTypeNames(json);
        value = Codec::Read(json);
    }
    catch (const std::exception&)
    {
        if constexpr (Codec::nullable)
        {
            if (!defaultValue)
                throw;
        }
        return defaultValue;
    }
    if constexpr (Codec::nullable)
    {
        if (!value)
        {
            if (defaultValue)
                return defaultValue;
            throw std::runtime_error("Trying to get value of type " +
                                     engine::ReadableTypeName(std::type_index(typeid(typename T::value_type))) +
                                     " from save system. The saved value and default value was null");
        }
    }
    return value;
}

} // namespace Ombrix::Lite::Utils
