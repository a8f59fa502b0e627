#pragma once
// Binds the scene's popup bus for injection (consumers' `_uiPopupManager`).

#include "engine/inject/Container.h"
#include "engine/inject/Installer.h"
#include "engine/scene/TypeRegistry.h"
#include "game/gameplay/UIPopupManager.h"

class UIPopupManagerInstaller final : public engine::Installer
{
public:
    static constexpr const char* AssetMenu = "Installers/UIPopupManagerInstaller";
    static constexpr const char* DefaultFileName = "UIPopupManagerInstaller";

    // The first Velloran::UIPopupManager in the scene hierarchy, inactive objects included, as a
    // single instance.
    void InstallBindings(engine::Container& container) override
    {
        container.BindFromHierarchy<Velloran::UIPopupManager>();
    }

    static void Describe(engine::TypeBuilder<UIPopupManagerInstaller>&) {}
};
