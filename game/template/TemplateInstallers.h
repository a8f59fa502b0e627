#pragma once
// The template's installers: its plain-class services, settings assets, game manager and level
// signals (VelloranLiteInstaller); the interface utilities (UIInstaller); the demo's wallet
// (DemoInstaller, placed in a scene).

#include "engine/inject/Container.h"
#include "engine/inject/Installer.h"
#include "engine/scene/TypeRegistry.h"
#include "game/template/GameSettings.h"
#include "game/template/TestSO.h"

// Filled from a data file:
//   "testSO"       : "asset:" of a TestSO (required)
//   "GameSettings" : "asset:" of a GameSettings, read by the analytics hook (required)
class VelloranLiteInstaller final : public engine::Installer
{
public:
    static constexpr const char* AssetMenu = "Installers/VelloranLiteInstaller";
    static constexpr const char* DefaultFileName = "VelloranLiteInstaller";

    TestSO* testSO = nullptr;
    ::GameSettings* GameSettings = nullptr;

    // In this order: the signal bus; the vibration service, the analytics hook and the settings
    // store, each made new and shared; the two assets; the first GameManager in the hierarchy;
    // the seven level signals. An unset asset field fails the installer, naming the field.
    void InstallBindings(engine::Container& container) override;

    static void Describe(engine::TypeBuilder<VelloranLiteInstaller>& type)
    {
        type.Field("testSO", &VelloranLiteInstaller::testSO).Field("GameSettings", &VelloranLiteInstaller::GameSettings);
    }
};

class UIInstaller final : public engine::Installer
{
public:
    static constexpr const char* AssetMenu = "Installers/UIInstaller";
    static constexpr const char* DefaultFileName = "UIInstaller";

    // The first UIUtils in the hierarchy, inactive objects included, as a single instance.
    void InstallBindings(engine::Container& container) override;

    static void Describe(engine::TypeBuilder<UIInstaller>&) {}
};

class DemoInstaller final : public engine::SceneInstaller
{
public:
    // The first Velloran.Player.PlayerResource in the hierarchy, inactive objects included, as
    // a single instance.
    void InstallBindings(engine::Container& container) override;

    static void Describe(engine::TypeBuilder<DemoInstaller>&) {}
};
