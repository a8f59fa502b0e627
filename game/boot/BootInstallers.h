#pragma once
// The boot's installers: the framework save system and the message broker (GameInstaller), the
// scene loader (MainSceneInstaller), the level record and counter (GameDataManagerInstaller).

#include "engine/inject/Installer.h"
#include "engine/scene/TypeRegistry.h"

namespace Ombrix::Lite::Bootstrap {

class GameInstaller final : public engine::Installer
{
public:
    static constexpr const char* AssetMenu = "Ombrix/Installers/GameInstaller";
    static constexpr const char* DefaultFileName = "GameInstaller";

    // The save file's integrity-hash key (seven digits). Kept in the installer's settings so the
    // code holds no key; never logged.
    int saveHashKey = 0;

    void InstallBindings(engine::Container& container) override;

    static void Describe(engine::TypeBuilder<GameInstaller>& type)
    {
        type.Field("saveHashKey", &GameInstaller::saveHashKey);
    }
};

class MainSceneInstaller final : public engine::Installer
{
public:
    static constexpr const char* AssetMenu = "Ombrix/Installers/MainSceneInstaller";
    static constexpr const char* DefaultFileName = "MainSceneInstaller";

    void InstallBindings(engine::Container& container) override;
};

} // namespace Ombrix::Lite::Bootstrap

class GameDataManagerInstaller final : public engine::Installer
{
public:
    static constexpr const char* AssetMenu = "Installers/GameDataManagerInstaller";
    static constexpr const char* DefaultFileName = "GameDataManagerInstaller";

    void InstallBindings(engine::Container& container) override;
};
