#pragma once
// Loads the framework save file when the game scene's load starts, and lets that scene activate
// once the published wait has passed.

#include "engine/core/Component.h"
#include "engine/scene/TypeRegistry.h"
#include "game/boot/ISaveSystem.h"
#include "game/boot/SceneLoader.h"

namespace Ombrix::Lite::Bootstrap {

class GameInitializer final : public engine::Component
{
public:
    void OnStart() override;

    Utils::ISaveSystem* _saveSystem = nullptr;   // injected
    ISceneLoader* _sceneLoader = nullptr;        // injected

    static void Describe(engine::TypeBuilder<GameInitializer>& type)
    {
        type.Inject("_saveSystem", &GameInitializer::_saveSystem).Inject("_sceneLoader", &GameInitializer::_sceneLoader);
    }
};

} // namespace Ombrix::Lite::Bootstrap
