#pragma once
// The player's level number, kept as the record "GameData" of the key-value save store:
//   { "currentVisualLevel": 1 }

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"
#include "engine/scene/TypeRegistry.h"

struct GameData
{
    int currentVisualLevel = 1;   // the level number shown to the player, from 1
};
// Read strictly, as every stored record is: a missing or unreadable level makes the record
// unreadable (logged by the store), never a guess.
void to_json(nlohmann::json& json, const GameData& data);
void from_json(const nlohmann::json& json, GameData& data);

class GameDataManager final : public engine::Component
{
public:
    ::GameData GameData;

    // Stores the record under "GameData".
    void SaveGameData();

    void OnCreate() override { LoadGameData(); }

    static void Describe(engine::TypeBuilder<GameDataManager>& type)
    {
        type.Operation("SaveGameData", &GameDataManager::SaveGameData);
    }

private:
    // A first start creates level 1 and stores it at once.
    void LoadGameData();

    std::string _saveKey = "GameData";
};
