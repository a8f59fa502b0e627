#pragma once
// Where an analytics service would hear of level starts, completions and failures. This game
// sends nothing: a start is logged, completions and failures are accepted and dropped. The
// container makes it; the settings asset's `useAnalytics` switches it.

#include "engine/inject/Lifecycle.h"
#include "engine/inject/SignalBus.h"
#include "engine/scene/TypeRegistry.h"
#include "game/template/GameSettings.h"
#include "game/template/GameSignals.h"

class AnalyticsManager final : public engine::Initializable, public engine::Disposable
{
public:
    // Injected.
    GameSettings* _gameSettings = nullptr;
    engine::SignalBus* _signalBus = nullptr;

    // With analytics on, listens to StartedLevel, CompletedLevel and FailedLevel, in this order.
    // Precondition: the three signals are declared on the bus.
    void Initialize() override;
    // With analytics on, stops listening to the three.
    void Dispose() override;

    // With analytics on, logs "Sending level start of level <level>".
    void LevelStarted(int level);
    // Accepted and dropped: no service is told.
    void LevelComplete(int level, int score);
    void LevelFail(int level, int score);

    static void Describe(engine::TypeBuilder<AnalyticsManager>& type)
    {
        type.Inject("_gameSettings", &AnalyticsManager::_gameSettings)
            .Inject("_signalBus", &AnalyticsManager::_signalBus);
    }

private:
    bool UseAnalytics() const { return _gameSettings->moduleSettings.useAnalytics; }

    void OnLevelStart(GameSignals::StartedLevel signal);
    void OnLevelComplete(GameSignals::CompletedLevel signal);
    void OnLevelFail(GameSignals::FailedLevel signal);
};
