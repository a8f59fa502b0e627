#pragma once
// Binds the scene's experience manager for injection (consumers' `_xpManager`).

#include "engine/inject/Container.h"
#include "engine/inject/Installer.h"
#include "engine/scene/TypeRegistry.h"
#include "game/economy/XpManager.h"

class XpSystemInstaller final : public engine::Installer
{
public:
    static constexpr const char* AssetMenu = "Installers/XpSystemInstaller";
    static constexpr const char* DefaultFileName = "XpSystemInstaller";

    // The first Qelvo::XpManager in the scene hierarchy, inactive objects included, as a single
    // instance.
    void InstallBindings(engine::Container& container) override
    {
        container.BindFromHierarchy<Qelvo::XpManager>();
    }

    static void Describe(engine::TypeBuilder<XpSystemInstaller>&) {}
};
