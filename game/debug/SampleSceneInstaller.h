#pragma once
// The samples scene's bindings: the logger, the spawnable factory and the hero's factory. The
// framework save system and the message broker come from the boot's installer.

#include "engine/inject/Installer.h"
#include "engine/scene/TypeRegistry.h"

namespace Ombrix::Lite::Samples {

class SampleSceneInstaller final : public engine::SceneInstaller
{
public:
    // In this order: ILogger as one shared EngineLog; SpawnableFactory, which puts a
    // SampleSpawnableSceneMonster on a new object under "Enemies"; SpawnableHero::Factory, whose
    // hero gets the container's logger and save system.
    void InstallBindings(engine::Container& container) override;

    static void Describe(engine::TypeBuilder<SampleSceneInstaller>&) {}
};

} // namespace Ombrix::Lite::Samples
