#pragma once
// Binds the scene's camera manager for injection (consumers' `_cameraManager`).

#include "engine/inject/Container.h"
#include "engine/inject/Installer.h"
#include "engine/scene/TypeRegistry.h"
#include "game/gameplay/CameraManager.h"

class CameraManagerInstaller final : public engine::Installer
{
public:
    static constexpr const char* AssetMenu = "Installers/CameraManagerInstaller";
    static constexpr const char* DefaultFileName = "CameraManagerInstaller";

    // The first Velloran::CameraManager in the scene hierarchy, inactive objects included, as a
    // single instance.
    void InstallBindings(engine::Container& container) override
    {
        container.BindFromHierarchy<Velloran::CameraManager>();
    }

    static void Describe(engine::TypeBuilder<CameraManagerInstaller>&) {}
};
