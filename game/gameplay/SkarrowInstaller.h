#pragma once
// The game's root installer: binds the game scene's managers that have no installer of their
// own (consumers' `_digRessetter`, `_upgradeManager`, `_objectiveLocatorManager`, ...).

#include "engine/inject/Container.h"
#include "engine/inject/Installer.h"
#include "engine/scene/TypeRegistry.h"
#include "game/economy/UpgradeManager.h"
#include "game/gameplay/DigResetter.h"
#include "game/gameplay/LevelManager.h"
#include "game/gameplay/ObjectiveLocator.h"
#include "game/museum/DestinationPointsManager.h"
#include "game/museum/FtueManager.h"

class SkarrowInstaller final : public engine::Installer
{
public:
    static constexpr const char* AssetMenu = "Installers/Skarrow Installer";
    static constexpr const char* DefaultFileName = "SkarrowInstaller";

    // The first of each in the scene hierarchy, inactive objects included, as single
    // instances, in this order.
    void InstallBindings(engine::Container& container) override
    {
        container.BindFromHierarchy<Velloran::DigResetter>();
        container.BindFromHierarchy<Velloran::UpgradeManager>();
        container.BindFromHierarchy<FtueManager>();
        container.BindFromHierarchy<Velloran::LevelManager>();
        container.BindFromHierarchy<Velloran::ObjectiveLocatorManager>();
        container.BindFromHierarchy<DestinationPointsManager>();
    }

    static void Describe(engine::TypeBuilder<SkarrowInstaller>&) {}
};
