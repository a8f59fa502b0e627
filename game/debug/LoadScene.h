#pragma once
// Scene switches for designer events (sample buttons), each taking a build index.

#include "engine/core/Component.h"
#include "engine/scene/TypeRegistry.h"

namespace Ombrix::Lite {

// A build index outside the build is reported by the scene manager; nothing is loaded then.
class LoadScene final : public engine::Component
{
public:
    // At once (the end of this frame), added to the open scenes.
    void LoadSceneAdditive(int scene);
    // At once, replacing the open scenes.
    void LoadSceneNormal(int scene);
    // Starts unloading asynchronously; nothing waits for it.
    void UnloadScene(int scene);

    static void Describe(engine::TypeBuilder<LoadScene>& type)
    {
        type.Operation("LoadSceneAdditive", &LoadScene::LoadSceneAdditive)
            .Operation("LoadSceneNormal", &LoadScene::LoadSceneNormal)
            .Operation("UnloadScene", &LoadScene::UnloadScene);
    }
};

} // namespace Ombrix::Lite
