#include "game/boot/LevelCounter.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"

int LevelCounter::GetVisualLevelIdxInBuildSettings(int incrementStep)
{
    GameData& data = _gameDataManager->GameData;
    data.currentVisualLevel += incrementStep;
    // Level numbers start at 1; anything lower would map onto the splash or before it.
    if (data.currentVisualLevel < 1)
    {
        engine::Log::Warning("LevelCounter: level " + std::to_string(data.currentVisualLevel) +
                             " is below 1; level 1 is used");
        data.currentVisualLevel = 1;
    }
    _gameDataManager->SaveGameData();

    int level = data.currentVisualLevel;
    int scenes = engine::SceneManager::Current().BuildSceneCount();
    int offset = sceneIndexOffset;
    int levelScenes = scenes - offset - 1;
    if (offset < 0 || levelScenes < 1)
    {
        engine::Log::Error("LevelCounter: the build of " + std::to_string(scenes) +
                           " scenes holds no level scene after build index " + std::to_string(offset));
        return -1;
    }
    if (level + offset < scenes)
        return level + offset;
    int remainder = level % levelScenes;
    return remainder != 0 ? remainder + offset : scenes - 1;
}

int LevelCounter::GetActualLevel(int customLevel) const
{
    int level = customLevel != 0 ? customLevel : _gameDataManager->GameData.currentVisualLevel;
    if (levelCount < 1)
    {
        engine::Log::Error("LevelCounter: levelCount must be at least 1, it is " + std::to_string(levelCount));
        return level;
    }
    if (level < levelCount)
        return level;
    int remainder = level % levelCount;
    return remainder != 0 ? remainder : levelCount;
}
