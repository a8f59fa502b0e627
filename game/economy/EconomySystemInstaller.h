#pragma once
// Binds the scene's resource store for injection (consumers' `_resourceManager`).

#include "engine/inject/Container.h"
#include "engine/inject/Installer.h"
#include "engine/scene/TypeRegistry.h"
#include "game/economy/ResourceManager.h"

class EconomySystemInstaller final : public engine::Installer
{
public:
    static constexpr const char* AssetMenu = "Installers/EconomySystemInstaller";
    static constexpr const char* DefaultFileName = "EconomySystemInstaller";

    // The first Qelvo::ResourceManager in the scene hierarchy, inactive objects included, as a
    // single instance.
    void InstallBindings(engine::Container& container) override
    {
        container.BindFromHierarchy<Qelvo::ResourceManager>();
    }

    static void Describe(engine::TypeBuilder<EconomySystemInstaller>&) {}
};
