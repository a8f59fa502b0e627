#pragma once
// Maps a level number to the build index of the scene that plays it, looping over the level
// scenes, and advances and stores the level on the way.

#include "engine/core/Component.h"
#include "engine/scene/TypeRegistry.h"
#include "game/boot/GameDataManager.h"

class LevelCounter final : public engine::Component
{
public:
    int levelCount = 5;        // distinct levels for GetActualLevel
    int attemptNum = 1;        // no code reads it
    int sceneIndexOffset = 0;  // build index just before the first level scene

    // Adds `incrementStep` to the level, stores the record and maps the level to a build index
    // among sceneIndexOffset + 1 .. (scenes in the build) - 1; an offset of -1 starts the level
    // scenes at build index 0. -1 (with an error line) when no level scene exists: the build
    // holds none after the offset, or the offset is below -1.
    int GetVisualLevelIdxInBuildSettings(int incrementStep = 0);

    // The level folded into 1..levelCount (the stored level when customLevel is 0).
    int GetActualLevel(int customLevel = 0) const;

    GameDataManager* _gameDataManager = nullptr;   // injected

    static void Describe(engine::TypeBuilder<LevelCounter>& type)
    {
        type.Field("levelCount", &LevelCounter::levelCount)
            .Field("attemptNum", &LevelCounter::attemptNum)
            .Field("sceneIndexOffset", &LevelCounter::sceneIndexOffset)
            .Inject("_gameDataManager", &LevelCounter::_gameDataManager);
    }
};
