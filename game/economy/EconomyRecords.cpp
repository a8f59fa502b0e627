/*
 * Converts the economy's records to and from JSON through the hooks nlohmann::json looks for:
 * to_json and from_json beside each type, and a serializer specialization for the resource map.
 * The readers check the shape with the engine's helpers before they fill the record, so field
 * names must match between each pair of functions.
 */
#include "game/economy/EconomyRecords.h"

#include "engine/store/RecordFields.h"

namespace Qelvo {

void to_json(nlohmann::json& json, const SavedResourceData& data)
{
    json = {{"Amount", data.Amount}};
}

void from_json(const nlohmann::json& json, SavedResourceData& data)
{
    engine::RequireObject(json, "a resource entry");
    data.Amount = engine::ReadWholeField(json, "Amount", 0);
}

void to_json(nlohmann::json& json, const XpSaveData& data)
{
    json = {{"xp", data.xp}, {"level", data.level}};
}

void from_json(const nlohmann::json& json, XpSaveData& data)
{
    engine::RequireObject(json, "the record");
    data.xp = engine::ReadWholeField(json, "xp", 0);
    data.level = engine::ReadWholeField(json, "level", 0);
}

} // namespace Qelvo

namespace Velloran {

void to_json(nlohmann::json& json, const SavedUpgradableItemData& data)
{
    json = {{"IdWiseLevel", engine::WriteIdMap(data.IdWiseLevel)}};
}

void from_json(const nlohmann::json& json, SavedUpgradableItemData& data)
{
    engine::RequireObject(json, "the record");
    // The id goes into the label so that a bad level can be traced to its item, as in "the level
    // of item 3".
    auto readLevel = [](const nlohmann::json& level, const std::string& id) {
        return engine::ReadWholeNumber(level, "the level of item " + id, 0);
    };
    data.IdWiseLevel =
        engine::ReadIdMap<int>(engine::RequireField(json, "IdWiseLevel"), "\"IdWiseLevel\"", readLevel);
}

} // namespace Velloran

void nlohmann::adl_serializer<Qelvo::SavedResourceMap>::to_json(nlohmann::json& json, const Qelvo::SavedResourceMap& map)
{
    json = engine::WriteIdMap(map);
}

void nlohmann::adl_serializer<Qelvo::SavedResourceMap>::from_json(const nlohmann::json& json, Qelvo::SavedResourceMap& map)
{
    // get uses the SavedResourceData from_json above, so each entry gets the same checks as a
    // single one. The map is the whole record here, with no enclosing field like "IdWiseLevel".
    auto readEntry = [](const nlohmann::json& entry, const std::string&) { return entry.get<Qelvo::SavedResourceData>(); };
    map = engine::ReadIdMap<Qelvo::SavedResourceData>(json, "the record", readEntry);
}
