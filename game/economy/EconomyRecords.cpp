#include "game/economy/EconomyRecords.h"

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

namespace {

// A whole number from `low` to the int maximum; anything else makes the record unreadable.
int ReadWholeNumber(const nlohmann::json& value, const std::string& name, int low)
{
    if (!value.is_number_integer())
        throw std::invalid_argument(name + " is not a whole number");
    int64_t number = 0;
    if (value.is_number_unsigned())
        number = value.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int>::max())
                     ? int64_t(std::numeric_limits<int>::max()) + 1
                     : static_cast<int64_t>(value.get<uint64_t>());
    else
        number = value.get<int64_t>();
    if (number < low || number > std::numeric_limits<int>::max())
        throw std::out_of_range(name + " is out of range");
    return static_cast<int>(number);
}

int ReadField(const nlohmann::json& json, const char* name, int low)
{
    return ReadWholeNumber(json.at(name), std::string("\"") + name + "\"", low);
}

int ReadId(const std::string& key)
{
    size_t used = 0;
    int id = 0;
    try
    {
        id = std::stoi(key, &used);
    }
    catch (const std::exception&)
    {
        used = 0;
    }
    if (key.empty() || used != key.size())
        throw std::invalid_argument("id '" + key + "' is not a whole number");
    return id;
}

void RequireObject(const nlohmann::json& json, const char* what)
{
    if (!json.is_object())
        throw std::invalid_argument(std::string(what) + " is not a JSON object");
}

} // namespace

namespace Qelvo {

void to_json(nlohmann::json& json, const SavedResourceData& data)
{
    json = {{"Amount", data.Amount}};
}

void from_json(const nlohmann::json& json, SavedResourceData& data)
{
    RequireObject(json, "a resource entry");
    data.Amount = ReadField(json, "Amount", 0);
}

void to_json(nlohmann::json& json, const XpSaveData& data)
{
    json = {{"xp", data.xp}, {"level", data.level}};
}

void from_json(const nlohmann::json& json, XpSaveData& data)
{
    RequireObject(json, "the record");
    data.xp = ReadField(json, "xp", 0);
    data.level = ReadField(json, "level", 0);
}

} // namespace Qelvo

namespace Velloran {

void to_json(nlohmann::json& json, const SavedUpgradableItemData& data)
{
    nlohmann::json levels = nlohmann::json::object();
    for (const auto& [id, level] : data.IdWiseLevel)
        levels[std::to_string(id)] = level;
    json = {{"IdWiseLevel", std::move(levels)}};
}

void from_json(const nlohmann::json& json, SavedUpgradableItemData& data)
{
    RequireObject(json, "the record");
    const nlohmann::json& levels = json.at("IdWiseLevel");
    RequireObject(levels, "\"IdWiseLevel\"");
    data.IdWiseLevel.clear();
    for (const auto& [key, value] : levels.items())
    {
        data.IdWiseLevel[ReadId(key)] = ReadWholeNumber(value, "the level of item " + key, 0);
    }
}

} // namespace Velloran

void nlohmann::adl_serializer<Qelvo::SavedResourceMap>::to_json(nlohmann::json& json, const Qelvo::SavedResourceMap& map)
{
    json = nlohmann::json::object();
    for (const auto& [id, entry] : map)
        json[std::to_string(id)] = entry;
}

void nlohmann::adl_serializer<Qelvo::SavedResourceMap>::from_json(const nlohmann::json& json, Qelvo::SavedResourceMap& map)
{
    RequireObject(json, "the record");
    map.clear();
    for (const auto& [key, value] : json.items())
        map[ReadId(key)] = value.get<Qelvo::SavedResourceData>();
}
