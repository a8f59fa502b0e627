#pragma once
// The three sample users: of the framework save system, of the container's factories, and of
// the reactive streams and message broker. Each does its work once before its first frame and
// reports by log lines.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/rx/Subject.h"
#include "engine/scene/TypeRegistry.h"
#include "game/debug/SampleEvents.h"
#include "game/debug/SampleSpawnables.h"

namespace engine {
class MessageBroker;
}

namespace Ombrix::Lite::Utils {
class ISaveSystem;
}

namespace Ombrix::Lite::Samples {

class ILogger;

// Stores, reads and removes "LiteSamples_Boolean" with forced writes.
class SampleSaveSystemUser final : public engine::Component
{
public:
    static constexpr const char* BooleanKey = "LiteSamples_Boolean";

    // Injected.
    void Construct(Utils::ISaveSystem* saveSystem, ILogger* logger);

    void OnStart() override;

    static void Describe(engine::TypeBuilder<SampleSaveSystemUser>& type);

private:
    Utils::ISaveSystem* _saveSystem = nullptr;   // the project container's, kept for the whole run
    ILogger* _logger = nullptr;                  // the scene container's
};

// Makes a spawnable and a hero through the container's factories and hits and heals them.
class SampleFactoriesUser final : public engine::Component
{
public:
    // Injected.
    void Construct(ILogger* logger, SpawnableFactory* spawnableFactory, SpawnableHero::Factory* spawnableHeroFactory);

    void OnStart() override;

    static void Describe(engine::TypeBuilder<SampleFactoriesUser>& type);

private:
    ILogger* _logger = nullptr;
    SpawnableFactory* _spawnableFactory = nullptr;
    SpawnableHero::Factory* _spawnableHeroFactory = nullptr;
};

// The message broker, a local subject and callback, a worker task, the frame stream and the
// application's pause, focus and quit. Every subscription that can outlive its first call is
// bound to this component, so nothing calls into it once it is gone.
class SampleReactiveUser final : public engine::Component
{
public:
    engine::Subject<int> onReactiveEvent;
    engine::Event<> onReactiveEvent2;

    // Injected.
    void Construct(engine::MessageBroker* messageBroker, ILogger* logger);

    void OnStart() override;

    static void Describe(engine::TypeBuilder<SampleReactiveUser>& type);

private:
    void ObserveMessageBroker();
    void ObserveLocalStreams();
    void ObserveFurtherFeatures();
    // After 3 s once, and every 1 s, a line naming `value`.
    void StartTimedReport(SampleEvents value);
    // "[SampleReactiveUser]: " + text
    void Say(const std::string& text);

    engine::MessageBroker* _messageBroker = nullptr;   // the project's shared broker
    ILogger* _logger = nullptr;
};

} // namespace Ombrix::Lite::Samples
