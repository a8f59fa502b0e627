#pragma once
// Binds the interstitial pacing and the advertising manager for injection (consumers'
// `_interstitialLoader` and `_adsManager`).

#include "engine/inject/Container.h"
#include "engine/inject/Installer.h"
#include "engine/scene/TypeRegistry.h"
#include "game/ads/AdsManager.h"
#include "game/ads/InterstitialLoader.h"

class MonetizationInstaller final : public engine::Installer
{
public:
    static constexpr const char* AssetMenu = "Installers/MonetizationInstaller";
    static constexpr const char* DefaultFileName = "MonetizationInstaller";

    // The first of each in the scene hierarchy, inactive objects included, as single instances.
    void InstallBindings(engine::Container& container) override
    {
        container.BindFromHierarchy<Velloran::Monetization::InterstitialLoader>();
        container.BindFromHierarchy<Velloran::AdsManager>();
    }

    static void Describe(engine::TypeBuilder<MonetizationInstaller>&) {}
};
