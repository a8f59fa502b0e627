#include "game/boot/GameDataManager.h"

#include "engine/store/SaveStore.h"

void GameDataManager::SaveGameData()
{
    engine::SaveStore::Save(_saveKey, GameData);
}

void GameDataManager::LoadGameData()
{
    if (!engine::SaveStore::HasKey(_saveKey))
    {
        GameData = ::GameData{};
        SaveGameData();
        return;
    }
    GameData = engine::SaveStore::Load<::GameData>(_saveKey, ::GameData{});
}
