#pragma once
// A demonstration of the template's level flow: inspector buttons that raise the level signals
// and keep the level number and score in the settings store.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/inject/SignalBus.h"
#include "engine/scene/TypeRegistry.h"
#include "game/template/PlayerResource.h"
#include "game/template/StorageManager.h"

namespace VelloranLite::Demo {

// The only code that raises the level signals. Raises LoadedLevel at creation.
//
// Injected: "_storageManager", "_playerResource" (read by nothing, but the demo needs a wallet
// in its scene), "_signalBus".
//
// Designer events may call "LevelStart", "AddScore" (a whole number), "AddProgress",
// "LevelComplete", "LevelFail", "LevelLoadSame" and "LevelLoadNext", the inspector buttons.
class LevelManagerDemo final : public engine::Component
{
public:
    // Inspector button labels --------------------------------------------------------------------------
    static constexpr const char* LevelStartLabel = "Level Start";
    static constexpr const char* AddScoreLabel = "Add Score";
    static constexpr const char* AddProgressLabel = "Add Progress";
    static constexpr const char* LevelCompleteLabel = "Level Complete";
    static constexpr const char* LevelFailLabel = "Level Fail";
    static constexpr const char* LevelLoadSameLabel = "Level Restart";
    static constexpr const char* LevelLoadNextLabel = "Level Load Next";

    // Level flow --------------------------------------------------------------------------------------
    // StartedLevel with the stored level, then "LevelManager: LevelStart <level>".
    void LevelStart();
    void AddScore(int scoreToAdd);
    // Progress grows by 0.1 per call, with no upper bound, and is raised as UpdatedProgress.
    void AddProgress();
    // "LevelManager: LevelComplete <level>", then CompletedLevel with that level.
    void LevelComplete();
    // "LevelManager: LevelFail <level>", then FailedLevel with that level.
    void LevelFail();
    // LoadingSameLevel, then the active scene loads again by its name, replacing itself.
    void LevelLoadSame();
    // Stores the next level and raises LoadingNextLevel; loads no scene.
    void LevelLoadNext();

    // Lifecycle -----------------------------------------------------------------------------------------
    void OnCreate() override;

    static void Describe(engine::TypeBuilder<LevelManagerDemo>& type);

private:
    StorageManager* _storageManager = nullptr;                  // injected
    engine::Handle<Velloran::Player::PlayerResource> _playerResource;  // injected; no operation reads it
    engine::SignalBus* _signalBus = nullptr;                     // injected
    float _progress = 0.0f;
};

} // namespace VelloranLite::Demo
