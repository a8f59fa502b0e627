#pragma once
// The samples' spawnables: a monster component that the container's factory puts into the
// scene, a plain monster, and a hero made by its own factory, whose health is kept in the
// framework save file.

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/inject/Factory.h"
#include "engine/scene/TypeRegistry.h"

namespace Ombrix::Lite::Utils {
class ISaveSystem;
}

namespace Ombrix::Lite::Samples {

class ILogger;

class ISpawnable
{
public:
    virtual ~ISpawnable() = default;
    virtual void Hit() = 0;
    virtual void Heal(int points) = 0;
};

// Made as a new component on a new object under "Enemies" (SpawnableFactory).
class SampleSpawnableSceneMonster final : public engine::Component, public ISpawnable
{
public:
    static constexpr const char* MonsterName = "Scene monster";

    // Injected.
    void Construct(ILogger* logger) { _logger = logger; }

    void Hit() override;                 // "Scene monster hits"
    void Heal(int points) override;      // "Scene monster heals: " + points

    static void Describe(engine::TypeBuilder<SampleSpawnableSceneMonster>& type);

private:
    ILogger* _logger = nullptr;   // the scene container's; lives as long as the scene
};

// Not bound by any installer: made by hand where wanted.
class SpawnableMonster final : public ISpawnable
{
public:
    explicit SpawnableMonster(ILogger& logger) : _logger(logger) {}

    void Hit() override;                 // "Monster hits"
    void Heal(int points) override;      // "Monster heals: " + points

private:
    ILogger& _logger;
};

class SpawnableHero final : public ISpawnable
{
public:
    static constexpr const char* HealthKey = "LiteSamples_HeroHealth";
    static constexpr int DefaultHealth = 100;

    // Takes a heal speed and makes a hero; what it needs besides comes from the container.
    using Factory = engine::Factory<float, SpawnableHero>;

    SpawnableHero(float speed, ILogger& logger, Utils::ISaveSystem& saveSystem)
        : _logger(logger), _saveSystem(saveSystem), _healSpeed(speed)
    {
    }

    void Hit() override;                 // "Hero hits"
    // Adds `points` to the stored health (held at the int range) and stores it with a Normal
    // write, so the save system's cooldown may hold it back until the next write.
    void Heal(int points) override;

private:
    ILogger& _logger;
    Utils::ISaveSystem& _saveSystem;
    float _healSpeed;
};

// Takes nothing and makes an ISpawnable: a SampleSpawnableSceneMonster in the container's scene.
using SpawnableFactory = engine::ComponentFactory<ISpawnable>;

// "5" for 5, "2.5" for 2.5: the shortest text that reads back as the same float.
std::string ShortestText(float value);

} // namespace Ombrix::Lite::Samples
