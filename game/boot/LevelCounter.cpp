#include "game/boot/LevelCounter.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"

int LevelCounter::GetVisualLevelIdxInBuildSettings(int incrementStep)
{
    GameData& data = _gameDataManager->GameData;
    // The stored level is outside data and may sit at the int maximum: the step saturates.
    int64_t stepped = static_cast<int64_t>(data.currentVisualLevel) + incrementStep;
    data.currentVisualLevel = static_cast<int>(std::clamp<int64_t>(stepped, std::numeric_limits<int>::min(),
                                                                    std::numeric_limits<int>::max()));
    // Level numbers start at 1; anything lower would map onto the splash or before it.
    if (data.currentVisualLevel < 1)
    {
        engine::Log::Warning("LevelCounter: level " + std::to_string(data.currentVisualLevel) +
                             " is below 1; level 1 is used");
        data.currentVisualLevel = 1;
    }
    _gameDataManager->SaveGameData();

    // In 64 bits, so a level near the int maximum plus the offset can't overflow.
    const int64_t level = data.currentVisualLevel;
    const int64_t scenes = engine::SceneManager::Current().BuildSceneCount();
    const int64_t offset = sceneIndexOffset;
    // The level scenes are offset + 1 .. scenes - 1, but at most levelCount of them: the build
    // also holds scenes outside the game's flow after the levels (the samples), which no level
    // number may reach. An offset of -1 makes build index 0 the first of them; a lower one would
    // start them before the build's first scene.
    int64_t levelScenes = scenes - offset - 1;
    if (levelCount >= 1)
        levelScenes = std::min<int64_t>(levelScenes, levelCount);
    if (offset < -1)
    {
        engine::Log::Error("LevelCounter: sceneIndexOffset " + std::to_string(offset) +
                           " puts the first level scene at build index " + std::to_string(offset + 1) +
                           ", before the build's first scene");
        return -1;
    }
    if (levelScenes < 1)
    {
        engine::Log::Error("LevelCounter: the build of " + std::to_string(scenes) +
                           " scenes holds no level scene after build index " + std::to_string(offset));
        return -1;
    }
    if (level <= levelScenes)
        return static_cast<int>(level + offset);
    int64_t remainder = level % levelScenes;
    return static_cast<int>(remainder != 0 ? remainder + offset : levelScenes + offset);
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
