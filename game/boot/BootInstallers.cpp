/*
 * Tells the container where each boot service comes from. The save system is constructed with the
 * installer's key, the broker is the existing default instance, and the scene loader, level record
 * and level counter are taken from the hierarchy.
 */
#include "game/boot/BootInstallers.h"

#include <stdexcept>
#include <string>

#include "engine/inject/Container.h"
#include "engine/rx/MessageBroker.h"
#include "game/boot/GameDataManager.h"
#include "game/boot/LevelCounter.h"
#include "game/boot/SaveSystemJson.h"
#include "game/boot/SceneLoader.h"

namespace Ombrix::Lite::Bootstrap {

void GameInstaller::InstallBindings(engine::Container& container)
{
    // Both bounds are accepted. The field's default of 0 fails, so an installer whose key was
    // never set throws before it binds anything.
    if (saveHashKey < 1000000 || saveHashKey > 9999999)
        throw std::invalid_argument("GameInstaller: saveHashKey must be a seven-digit number");
    container.Bind<Utils::ISaveSystem>().FromNew<Utils::SaveSystemJson>(saveHashKey, std::string("SaveData"), true, 1.0f, true);
    container.Bind<engine::MessageBroker>().FromInstance(&engine::MessageBroker::Default());
}

void MainSceneInstaller::InstallBindings(engine::Container& container)
{
    container.Bind<ISceneLoader>().FromHierarchy();
}

} // namespace Ombrix::Lite::Bootstrap

void GameDataManagerInstaller::InstallBindings(engine::Container& container)
{
    container.BindFromHierarchy<GameDataManager>();
    container.BindFromHierarchy<LevelCounter>();
}
