#include "game/template/StorageManager.h"

#include "engine/store/Preferences.h"
#include "game/template/GameSignals.h"

// Design note: the vibration service starts switched on at every launch and keeps no switch of
// its own, so a player who turned haptics off would feel vibrations again after a restart while
// this store still reads "off". I apply a stored switch once, when the container starts us. I
// only do so when the key exists: reading it on a fresh install would store the default at
// start-up, and a fresh install's default (on) is what the service starts with anyway. I
// rejected storing the switch inside the vibration service: it is a device service that knows
// nothing of preferences.
void StorageManager::Initialize()
{
    if (_signalBus)
        _signalBus->Subscribe<GameSignals::LoadedLevel, &StorageManager::ResetCurrentScore>(this);
    if (_hapticManager && engine::Preferences::HasKey(HapticsKey) && _hapticManager->HapticEnabled() != IsHapticOn())
        _hapticManager->ToggleHaptic();
}

void StorageManager::Dispose()
{
    if (_signalBus)
        _signalBus->Unsubscribe<GameSignals::LoadedLevel, &StorageManager::ResetCurrentScore>(this);
}

void StorageManager::ResetCurrentScore()
{
    currentScore = 0;
}

// Stored settings -------------------------------------------------------------------------------------

int32_t StorageManager::CurrentLevel() const
{
    return LoadOrCreateKeyInt(CurrentLevelKey, 1);
}

void StorageManager::SetCurrentLevel(int32_t value)
{
    engine::Preferences::SetInt(CurrentLevelKey, value);
}

bool StorageManager::IsHapticOn() const
{
    return LoadOrCreateKeyBool(HapticsKey);
}

void StorageManager::SetIsHapticOn(bool value)
{
    SaveBool(HapticsKey, value);
    if (_hapticManager && _hapticManager->HapticEnabled() != value)
        _hapticManager->ToggleHaptic();
}

bool StorageManager::IsSfxOn() const
{
    return LoadOrCreateKeyBool(SfxKey);
}

void StorageManager::SetIsSfxOn(bool value)
{
    SaveBool(SfxKey, value);
}

bool StorageManager::IsMusicOn() const
{
    return LoadOrCreateKeyBool(MusicKey);
}

void StorageManager::SetIsMusicOn(bool value)
{
    SaveBool(MusicKey, value);
}

bool StorageManager::IsLevelInProgress() const
{
    return LoadOrCreateKeyBool(IsLevelInProgressKey);
}

void StorageManager::SetIsLevelInProgress(bool value)
{
    SaveBool(IsLevelInProgressKey, value);
}

// Preferences -----------------------------------------------------------------------------------------

int StorageManager::LoadOrCreateKeyInt(const char* key, int defaultValue)
{
    if (engine::Preferences::HasKey(key))
        return engine::Preferences::GetInt(key, defaultValue);
    engine::Preferences::SetInt(key, defaultValue);
    return defaultValue;
}

bool StorageManager::LoadOrCreateKeyBool(const char* key)
{
    return LoadOrCreateKeyInt(key, 1) == 1;
}

void StorageManager::SaveBool(const char* key, bool value)
{
    engine::Preferences::SetInt(key, value ? 1 : 0);
}
