/*
 * Ties the names used in designer data to the boot classes and registers each as a component or an
 * asset; the installers and the two containers are assets. Names carry the namespace with dots, as
 * in Ombrix.Lite.Bootstrap.SceneLoader, while global classes such as GameDataManager have bare
 * names.
 */
#include "game/boot/BootTypes.h"

#include "engine/scene/SceneManager.h"
#include "game/boot/BootInstallers.h"
#include "game/boot/BuildNumberContainer.h"
#include "game/boot/GameInitializer.h"
#include "game/boot/SceneLoader.h"
#include "game/boot/TempIconContainer.h"
#include "game/boot/GameDataManager.h"
#include "game/boot/GameInitiator.h"
#include "game/boot/LevelCounter.h"
#include "game/boot/OnlyOneInstanceOfThisObject.h"
#include "game/boot/SceneChanger.h"

namespace Ombrix::Lite {

void RegisterBootTypes(engine::TypeRegistry& registry)
{
    registry.Asset<Utils::BuildNumberContainer>("Ombrix.Lite.Utils.BuildNumberContainer");
    registry.Component<AntiPattern::OnlyOneInstanceOfThisObject>("Ombrix.Lite.AntiPattern.OnlyOneInstanceOfThisObject");
    // The string is independent of the C++ name: renaming the class leaves it unchanged, but
    // editing the string cuts off data that still uses the old one.
    registry.Component<GameDataManager>("GameDataManager");
    registry.Component<LevelCounter>("LevelCounter");
    registry.Component<SceneChanger>("SceneChanger");
    registry.Component<GameInitiator>("GameInitiator");
    // Pairs each mode's name with its number, so "Additive" stands for 1.
    registry.EnumNames<engine::LoadMode>({{"Single", 0}, {"Additive", 1}});
    registry.Component<Bootstrap::SceneLoader>("Ombrix.Lite.Bootstrap.SceneLoader");
    registry.Component<Bootstrap::CustomSceneLoader>("Ombrix.Lite.Bootstrap.CustomSceneLoader");
    registry.Component<Bootstrap::GameInitializer>("Ombrix.Lite.Bootstrap.GameInitializer");
    // This type's Describe exposes saveHashKey, so the key that InstallBindings checks can be set
    // on the asset.
    registry.Asset<Bootstrap::GameInstaller>("Ombrix.Lite.Bootstrap.GameInstaller");
    registry.Asset<Bootstrap::MainSceneInstaller>("Ombrix.Lite.Bootstrap.MainSceneInstaller");
    registry.Asset<GameDataManagerInstaller>("GameDataManagerInstaller");
    registry.Asset<Build::TempIconContainer>("Ombrix.Lite.Build.TempIconContainer");
}

} // namespace Ombrix::Lite
