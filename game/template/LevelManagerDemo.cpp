/*
 * Turns button calls into level signals, with the level number and score kept in the injected
 * store and only the progress held here. The signals with a level number take it from the store
 * when they are raised. Both injected pointers are used without a null check, so injection has to
 * be done before OnCreate runs.
 */
#include "game/template/LevelManagerDemo.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/template/GameSignals.h"

namespace VelloranLite::Demo {

namespace {

constexpr float ProgressStep = 0.1f;

} // namespace

void LevelManagerDemo::OnCreate()
{
    // StorageManager answers this signal by setting its score to 0, which relies on the
    // subscription it makes in Initialize.
    _signalBus->Fire(GameSignals::LoadedLevel{});
}

void LevelManagerDemo::LevelStart()
{
    _signalBus->Fire(GameSignals::StartedLevel{_storageManager->CurrentLevel()});
    engine::Log::Info("LevelManager: LevelStart " + std::to_string(_storageManager->CurrentLevel()));
}

void LevelManagerDemo::AddScore(int scoreToAdd)
{
    // A negative score lowers the total, which may go below 0; no signal is raised.
    _storageManager->SetCurrentScore(_storageManager->CurrentScore() + scoreToAdd);
}

void LevelManagerDemo::AddProgress()
{
    // No method here sets the sum back to 0, and rounding adds up: ten steps give about 1.0000001,
    // not exactly 1.
    _progress += ProgressStep;
    _signalBus->Fire(GameSignals::UpdatedProgress{_progress});
}

void LevelManagerDemo::LevelComplete()
{
    // Read once, so the log line and the signal carry the same level.
    const int level = _storageManager->CurrentLevel();
    engine::Log::Info("LevelManager: LevelComplete " + std::to_string(level));
    _signalBus->Fire(GameSignals::CompletedLevel{level});
}

void LevelManagerDemo::LevelFail()
{
    const int level = _storageManager->CurrentLevel();
    engine::Log::Info("LevelManager: LevelFail " + std::to_string(level));
    _signalBus->Fire(GameSignals::FailedLevel{level});
}

void LevelManagerDemo::LevelLoadSame()
{
    _signalBus->Fire(GameSignals::LoadingSameLevel{});
    engine::SceneManager& scenes = engine::SceneManager::Current();
    // Without an active scene the signal has still been raised, but nothing loads.
    if (engine::Scene* active = scenes.ActiveScene())
        scenes.Load(active->GetName());
}

void LevelManagerDemo::LevelLoadNext()
{
    // Stored before the signal, which carries no number: with level 4 stored, a listener that
    // reads the store finds 5.
    _storageManager->SetCurrentLevel(_storageManager->CurrentLevel() + 1);
    _signalBus->Fire(GameSignals::LoadingNextLevel{});
}

void LevelManagerDemo::Describe(engine::TypeBuilder<LevelManagerDemo>& type)
{
    type.Inject("_storageManager", &LevelManagerDemo::_storageManager)
        .Inject("_playerResource", &LevelManagerDemo::_playerResource)
        .Inject("_signalBus", &LevelManagerDemo::_signalBus)
        .Operation("LevelStart", &LevelManagerDemo::LevelStart)
        .Operation("AddScore", &LevelManagerDemo::AddScore)
        .Operation("AddProgress", &LevelManagerDemo::AddProgress)
        .Operation("LevelComplete", &LevelManagerDemo::LevelComplete)
        .Operation("LevelFail", &LevelManagerDemo::LevelFail)
        .Operation("LevelLoadSame", &LevelManagerDemo::LevelLoadSame)
        .Operation("LevelLoadNext", &LevelManagerDemo::LevelLoadNext);
}

} // namespace VelloranLite::Demo
