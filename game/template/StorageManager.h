#pragma once
// The template's settings store: the current level and four on/off switches in the player
// preferences, and a score in memory that goes back to 0 whenever a level was loaded.

#include <cstdint>

#include "engine/inject/Lifecycle.h"
#include "engine/inject/SignalBus.h"
#include "engine/scene/TypeRegistry.h"
#include "game/device/HapticManager.h"

// Made by the container. Nothing is cached: every read and write goes to the preferences, and a
// read of a missing key stores its default first. Booleans are stored as 1 (true) or 0; any
// other stored number reads as false.
//
// Injected: "_signalBus", "_hapticManager".
class StorageManager final : public engine::Initializable, public engine::Disposable
{
public:
    static constexpr const char* CurrentLevelKey = "CurrentLevel";
    static constexpr const char* HapticsKey = "HapticsKey";
    static constexpr const char* SfxKey = "SfxKey";
    static constexpr const char* MusicKey = "MusicKey";
    static constexpr const char* IsLevelInProgressKey = "IsLevelInProgress";

    // Lifecycle -----------------------------------------------------------------------------------
    // Listens for loaded levels, and brings the vibration service in line with a stored
    // haptics switch (see the note in the .cpp).
    void Initialize() override;
    void Dispose() override;

    // Stored settings -------------------------------------------------------------------------------
    // Default 1; not clamped, so 0 and negative levels are stored and read back as they are.
    int32_t CurrentLevel() const;
    void SetCurrentLevel(int32_t value);
    // Default true. Setting it also switches the vibration service when it disagrees.
    bool IsHapticOn() const;
    void SetIsHapticOn(bool value);
    bool IsSfxOn() const;              // default true
    void SetIsSfxOn(bool value);
    bool IsMusicOn() const;            // default true
    void SetIsMusicOn(bool value);
    bool IsLevelInProgress() const;    // default true
    void SetIsLevelInProgress(bool value);

    // In memory only ----------------------------------------------------------------------------------
    int32_t CurrentScore() const { return currentScore; }
    void SetCurrentScore(int32_t value) { currentScore = value; }

    static void Describe(engine::TypeBuilder<StorageManager>& type)
    {
        type.Inject("_signalBus", &StorageManager::_signalBus).Inject("_hapticManager", &StorageManager::_hapticManager);
    }

private:
    void ResetCurrentScore();
    // The stored integer; when the key is missing, `defaultValue` is stored and returned.
    static int LoadOrCreateKeyInt(const char* key, int defaultValue);
    static bool LoadOrCreateKeyBool(const char* key);
    static void SaveBool(const char* key, bool value);

    engine::SignalBus* _signalBus = nullptr;                  // injected
    Ombrix::Native::HapticManager* _hapticManager = nullptr;  // injected
    int32_t currentScore = 0;                                 // back to 0 at every loaded level
};
