#include "game/boot/GameInitializer.h"

#include "engine/rx/Streams.h"

namespace Ombrix::Lite::Bootstrap {

void GameInitializer::OnStart()
{
    engine::Observable<SceneLoadStarted> started = _sceneLoader->OnSceneLoadStarted();

    // Not tied to this component: the save file is loaded even if the initializer is gone.
    Utils::ISaveSystem* saveSystem = _saveSystem;
    started.Subscribe([saveSystem](const SceneLoadStarted&) {
        bool valid = false;
        saveSystem->InitSaveData(valid);
    });

    // Tied to this component, as is the wait it starts.
    started
        .Subscribe([this](const SceneLoadStarted& load) {
            std::shared_ptr<engine::SceneLoad> operation = load.first;
            if (!operation)
                return;
            engine::Streams::Timer(load.second)
                .Subscribe([operation] { operation->AllowActivation(); })
                .AddTo(*this);
        })
        .AddTo(*this);
}

} // namespace Ombrix::Lite::Bootstrap
