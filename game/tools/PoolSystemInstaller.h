#pragma once
// Makes the scene's pool registry reachable through injection.

#include "engine/inject/Container.h"
#include "engine/inject/Installer.h"
#include "engine/scene/TypeRegistry.h"
#include "game/tools/PoolManager.h"

class PoolSystemInstaller final : public engine::Installer
{
public:
    static constexpr const char* AssetMenu = "Installers/PoolSystemInstaller";
    static constexpr const char* DefaultFileName = "PoolSystemInstaller";

    // The first Velloran::PoolManager in the scene hierarchy, inactive objects included, as a
    // single instance.
    void InstallBindings(engine::Container& container) override
    {
        container.BindFromHierarchy<Velloran::PoolManager>();
    }

    static void Describe(engine::TypeBuilder<PoolSystemInstaller>&) {}
};
