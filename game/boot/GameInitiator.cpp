/*
 * Does all its work on creation: the frame rate goal is set before the configured scene's load is
 * requested.
 */
#include "game/boot/GameInitiator.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneManager.h"

void GameInitiator::OnCreate()
{
    engine::Time::SetFrameRateGoal(120);
    engine::Log::Info("Loading Game Scene: " + std::to_string(sceneIndexToLoad));
    engine::SceneManager::Current().Load(sceneIndexToLoad);
}
