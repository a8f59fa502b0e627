#include "game/boot/GameDataManager.h"

#include <nlohmann/json.hpp>

#include "engine/store/RecordFields.h"
#include "engine/store/SaveStore.h"

void to_json(nlohmann::json& json, const GameData& data)
{
    json = {{"currentVisualLevel", data.currentVisualLevel}};
}

void from_json(const nlohmann::json& json, GameData& data)
{
    engine::RequireObject(json, "the record");
    data.currentVisualLevel = engine::ReadWholeField(json, "currentVisualLevel");
}

void GameDataManager::SaveGameData()
{
    engine::SaveStore::Save(_saveKey, GameData);
}

void GameDataManager::LoadGameData()
{
    // An unreadable record is logged by the store and answered with level 1, as a first start is.
    GameData = engine::SaveStore::LoadOrCreate(_saveKey, ::GameData{});
}
