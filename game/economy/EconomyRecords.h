#pragma once
// Every record the economy keeps in the key-value save store, with its JSON shape. Each is
// stored whole under its key and read back whole; a record that is not of this shape is logged
// by the store and its owner starts from its defaults.
//
//   "ResourceDatabase"  resource id -> amount held, ids as decimal keys, amounts 0 or more
//                       {"0": {"Amount": 120}, "1": {"Amount": 0}}
//   "XpData"            experience total (0 or more) and level (0 or more)
//                       {"xp": 40, "level": 2}
//   "UpgradeData"       upgradable item id -> level bought (0 or more), ids as decimal keys
//                       {"IdWiseLevel": {"0": 1, "1": 3}}
//
// Ids are positions in designer lists, so reordering a list reassigns the stored values.

#include <map>

#include <nlohmann/json.hpp>

namespace Qelvo {

// One resource's entry of "ResourceDatabase".
struct SavedResourceData
{
    int Amount = 0;   // the amount held
};

// The record "XpData".
struct XpSaveData
{
    int xp = 0;      // experience total, 0 or more
    int level = 0;   // current level, from 0 to the threshold curve's maximum level
};

void to_json(nlohmann::json& json, const SavedResourceData& data);
void from_json(const nlohmann::json& json, SavedResourceData& data);
void to_json(nlohmann::json& json, const XpSaveData& data);
void from_json(const nlohmann::json& json, XpSaveData& data);

// The whole record "ResourceDatabase".
using SavedResourceMap = std::map<int, SavedResourceData>;

} // namespace Qelvo

namespace Velloran {

// The record "UpgradeData".
struct SavedUpgradableItemData
{
    std::map<int, int> IdWiseLevel;   // item id -> level
};

void to_json(nlohmann::json& json, const SavedUpgradableItemData& data);
void from_json(const nlohmann::json& json, SavedUpgradableItemData& data);

} // namespace Velloran

// The resource map is written as an object with decimal keys, not as nlohmann's list of pairs.
template <>
struct nlohmann::adl_serializer<Qelvo::SavedResourceMap>
{
    static void to_json(nlohmann::json& json, const Qelvo::SavedResourceMap& map);
    static void from_json(const nlohmann::json& json, Qelvo::SavedResourceMap& map);
};
