/*
 * Listens for level signals on the signal bus and turns a level start into a log line. Initialize
 * and Dispose form a pair around that listening, and UseAnalytics gates both of them as well as
 * the logging itself.
 */
#include "game/template/AnalyticsManager.h"

#include <string>

#include "engine/core/Log.h"

void AnalyticsManager::Initialize()
{
    if (!UseAnalytics())
        return;
    _signalBus->Subscribe<GameSignals::StartedLevel, &AnalyticsManager::OnLevelStart>(this);
    _signalBus->Subscribe<GameSignals::CompletedLevel, &AnalyticsManager::OnLevelComplete>(this);
    _signalBus->Subscribe<GameSignals::FailedLevel, &AnalyticsManager::OnLevelFail>(this);
}

void AnalyticsManager::Dispose()
{
    // UseAnalytics must give the same answer here as it gave in Initialize: if it turned false in
    // between, the three subscriptions would stay on the bus.
    if (!UseAnalytics())
        return;
    _signalBus->Unsubscribe<GameSignals::StartedLevel, &AnalyticsManager::OnLevelStart>(this);
    _signalBus->Unsubscribe<GameSignals::CompletedLevel, &AnalyticsManager::OnLevelComplete>(this);
    _signalBus->Unsubscribe<GameSignals::FailedLevel, &AnalyticsManager::OnLevelFail>(this);
}

void AnalyticsManager::LevelStarted(int level)
{
    if (UseAnalytics())
        engine::Log::Info("Sending level start of level " + std::to_string(level));
}

void AnalyticsManager::LevelComplete(int, int) {}

void AnalyticsManager::LevelFail(int, int) {}

void AnalyticsManager::OnLevelStart(GameSignals::StartedLevel signal)
{
    LevelStarted(signal.Level);
}

void AnalyticsManager::OnLevelComplete(GameSignals::CompletedLevel) {}

void AnalyticsManager::OnLevelFail(GameSignals::FailedLevel) {}
