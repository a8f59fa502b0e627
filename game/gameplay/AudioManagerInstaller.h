#pragma once
// Binds the scene's sound-effect player for injection (consumers' `_audioManager`).

#include "engine/inject/Container.h"
#include "engine/inject/Installer.h"
#include "game/gameplay/AudioManager.h"

class AudioManagerInstaller final : public engine::Installer
{
public:
    void InstallBindings(engine::Container& container) override
    {
        container.BindFromHierarchy<Velloran::AudioManager>();
    }
};
