#pragma once
// The level's life as told on the injection container's signal bus. Each is a plain record made
// fresh for every raise; the template's installer declares all seven.
//
//   _signalBus->Fire(GameSignals::StartedLevel{level});
//   _signalBus->Subscribe<GameSignals::StartedLevel, &AnalyticsManager::OnLevelStart>(this);

#include <cstdint>

// Holds the signal types only.
struct GameSignals final
{
    // A level scene has been loaded.
    struct LoadedLevel
    {
    };
    // A level started.
    struct StartedLevel
    {
        int32_t Level = 0;
    };
    // A level was completed.
    struct CompletedLevel
    {
        int32_t Level = 0;
    };
    // A level was failed.
    struct FailedLevel
    {
        int32_t Level = 0;
    };
    // The same level is about to be loaded again.
    struct LoadingSameLevel
    {
    };
    // The next level is about to be loaded.
    struct LoadingNextLevel
    {
    };
    // The level's progress changed; no fixed range.
    struct UpdatedProgress
    {
        float Progress = 0.0f;
    };

    GameSignals() = delete;
};
