#pragma once
// Tells the analytics hook that the game scene's level started, and restarts the game scene
// for designer events.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/scene/TypeRegistry.h"
#include "game/boot/GameDataManager.h"
#include "game/template/AnalyticsManager.h"

namespace Velloran {

// The game's root installer binds it; nothing is injected with it.
class LevelManager final : public engine::Component
{
public:
    static constexpr int GameSceneBuildIndex = 1;

    // Injected.
    engine::Handle<GameDataManager> _gameDataManager;
    AnalyticsManager* _analyticsManager = nullptr;

    // Reports the saved visual level (1 on a first start) as started.
    void OnStart() override;

    // Loads the game scene (build index 1) at once, in place of the current scene; every
    // component of it is rebuilt and the saved records come back from their stores. A target for
    // designer events; no code calls it.
    void RestartLevel();

    static void Describe(engine::TypeBuilder<LevelManager>& type)
    {
        type.Inject("_gameDataManager", &LevelManager::_gameDataManager)
            .Inject("_analyticsManager", &LevelManager::_analyticsManager)
            .Operation("RestartLevel", &LevelManager::RestartLevel);
    }
};

} // namespace Velloran
