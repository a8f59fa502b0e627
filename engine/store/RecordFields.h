#pragma once
// Strict readers for the fields of stored records, for the records' from_json functions.
//
// A record is read whole or not at all: a missing field, a value of another kind, a number that
// is not whole or is outside the field's range makes the whole record unreadable. The reader
// throws std::invalid_argument naming the field; SaveStore logs it under the record's key and
// the owner starts from its defaults. Whole numbers may be spelled 5, 5.0 or 5e0; 5.5 and 1e30
// are unreadable.
//
//     void from_json(const nlohmann::json& json, XpSaveData& data)
//     {
//         engine::RequireObject(json, "the record");
//         data.xp = engine::ReadWholeField(json, "xp", 0);
//     }

#include <climits>
#include <map>
#include <string>
#include <string_view>

#include "engine/scene/JsonText.h"

namespace engine {

// Throws unless `json` is an object; `what` names it in the message ("the record").
void RequireObject(const Json& json, std::string_view what);

// The field `name` of the object `record`; throws when it is missing.
const Json& RequireField(const Json& record, const char* name);

// `value` as a whole number from `low` to `high`; `what` names it in the message.
int ReadWholeNumber(const Json& value, std::string_view what, int low = INT_MIN, int high = INT_MAX);

// The whole-number field `name` of the object `record`, from `low` to `high`.
int ReadWholeField(const Json& record, const char* name, int low = INT_MIN, int high = INT_MAX);

// An id written as an object key: the decimal text of an int exactly as it is written back
// ("0", "12", "-3"; not "+3", "03" or " 3", which could name an id twice).
int ReadIdKey(const std::string& key);

// A map from ids to values, stored as an object with decimal keys: {"0": ..., "1": ...}.
// `readValue(value, key)` reads one value; `what` names the map in messages.
template <class Value, class ReadValue>
std::map<int, Value> ReadIdMap(const Json& json, std::string_view what, ReadValue readValue)
{
    RequireObject(json, what);
    std::map<int, Value> map;
    for (const auto& [key, value] : json.items())
        map[ReadIdKey(key)] = readValue(value, key);
    return map;
}

template <class Value>
Json WriteIdMap(const std::map<int, Value>& map)
{
    Json json = Json::object();
    for (const auto& [id, value] : map)
        json[std::to_string(id)] = value;
    return json;
}

} // namespace engine
