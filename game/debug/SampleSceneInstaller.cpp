/*
 * Fills the samples scene's container with a logger, a monster factory and a hero factory. The
 * hero's factory is a function that looks up its services when a hero is made, not when the
 * bindings are installed.
 */
#include "game/debug/SampleSceneInstaller.h"

#include <memory>
#include <stdexcept>

#include "engine/inject/Container.h"
#include "game/boot/ISaveSystem.h"
#include "game/debug/SampleLoggers.h"
#include "game/debug/SampleSpawnables.h"

namespace Ombrix::Lite::Samples {

void SampleSceneInstaller::InstallBindings(engine::Container& container)
{
    container.Bind<ILogger>().FromNew<EngineLog>();
    container.BindComponentFactory<ISpawnable, SampleSpawnableSceneMonster>("Enemies");
    container.BindFactory<float, SpawnableHero>([](engine::Container& from, float healSpeed) {
        ILogger* logger = from.Resolve<ILogger>();
        auto* saveSystem = from.Resolve<Utils::ISaveSystem>();
        // The hero keeps references, so both pointers must be non-null before they are
        // dereferenced below. If both are missing, the message names ILogger.
        if (!logger || !saveSystem)
            throw std::logic_error(std::string("SpawnableHero.Factory: container '") + from.Name() + "' binds no " +
                                   (logger ? "ISaveSystem" : "ILogger"));
        return std::make_unique<SpawnableHero>(healSpeed, *logger, *saveSystem);
    });
}

} // namespace Ombrix::Lite::Samples
