#pragma once
// Binds the scene's sound-effect player for injection (consumers' `_audioManager`).

#include "engine/inject/Container.h"
#include "engine/inject/Installer.h"
#include "engine/scene/TypeRegistry.h"
#include "game/gameplay/AudioManager.h"

class AudioManagerInstaller final : public engine::Installer
{
public:
    static constexpr const char* AssetMenu = "Installers/AudioManagerInstaller";
    static constexpr const char* DefaultFileName = "AudioManagerInstaller";

    // The first Velloran::AudioManager in the scene hierarchy, inactive objects included, as a
    // single instance.
    void InstallBindings(engine::Container& container) override
    {
        container.BindFromHierarchy<Velloran::AudioManager>();
    }

    static void Describe(engine::TypeBuilder<AudioManagerInstaller>&) {}
};
