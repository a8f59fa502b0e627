/*
 * Offers two scene loads as named operations: one takes the index directly, the other a step that
 * the level counter turns into an index.
 */
#pragma once
// Two scene switches for designer events; both store the level record first.

#include "engine/core/Component.h"
#include "engine/scene/TypeRegistry.h"
#include "game/boot/GameDataManager.h"
#include "game/boot/LevelCounter.h"

class SceneChanger final : public engine::Component
{
public:
    void LoadScene(int value);
    void ContinueLevel(int step);

    // Both pointers must be set before an operation runs, as neither method tests them.
    LevelCounter* _levelCounter = nullptr;         // injected
    GameDataManager* _gameDataManager = nullptr;   // injected

    static void Describe(engine::TypeBuilder<SceneChanger>& type)
    {
        type.Operation("LoadScene", &SceneChanger::LoadScene)
            .Operation("ContinueLevel", &SceneChanger::ContinueLevel)
            .Inject("_levelCounter", &SceneChanger::_levelCounter)
            .Inject("_gameDataManager", &SceneChanger::_gameDataManager);
    }
};
