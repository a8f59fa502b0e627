/*
 * Saves the game data before asking for another scene; ContinueLevel loads nothing when the level
 * counter returns a negative index.
 */
#include "game/boot/SceneChanger.h"

#include "engine/scene/SceneManager.h"

void SceneChanger::LoadScene(int value)
{
    _gameDataManager->SaveGameData();
    engine::SceneManager::Current().Load(value);
}

void SceneChanger::ContinueLevel(int step)
{
    _gameDataManager->SaveGameData();
    int index = _levelCounter->GetVisualLevelIdxInBuildSettings(step);
    if (index >= 0)
        engine::SceneManager::Current().Load(index);
}
