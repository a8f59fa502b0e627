#include "game/gameplay/LevelManager.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/SceneManager.h"

namespace Velloran {

void LevelManager::OnStart()
{
    // Empty only once the record's manager was destroyed (the scene fails to load without one).
    GameDataManager* gameDataManager = _gameDataManager.Get();
    if (!gameDataManager)
    {
        engine::Log::Error("LevelManager on '" + GetObject().Path() + "' has no level record; no level start is sent");
        return;
    }
    _analyticsManager->LevelStarted(gameDataManager->GameData.currentVisualLevel);
}

void LevelManager::RestartLevel()
{
    engine::SceneManager::Current().Load(GameSceneBuildIndex);
}

} // namespace Velloran
