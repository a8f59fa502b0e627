#pragma once
// Binds the scene's flying-consumable manager for injection (consumable sources').

#include "engine/inject/Container.h"
#include "engine/inject/Installer.h"
#include "engine/scene/TypeRegistry.h"
#include "game/gameplay/CarriableObjectManager.h"

class ObjectCarrySystemInstaller final : public engine::Installer
{
public:
    static constexpr const char* AssetMenu = "Installers/ObjectCarrySystemInstaller";
    static constexpr const char* DefaultFileName = "ObjectCarrySystemInstaller";

    // The first Velloran::CarriableObjectManager in the scene hierarchy, inactive objects
    // included, as a single instance.
    void InstallBindings(engine::Container& container) override
    {
        container.BindFromHierarchy<Velloran::CarriableObjectManager>();
    }

    static void Describe(engine::TypeBuilder<ObjectCarrySystemInstaller>&) {}
};
