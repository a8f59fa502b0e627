/*
 * Forwards the three designer operations to the scene manager, which is looked up anew on every
 * call, so the component keeps no state.
 */
#include "game/debug/LoadScene.h"

#include "engine/scene/SceneManager.h"

namespace Ombrix::Lite {

void LoadScene::LoadSceneAdditive(int scene)
{
    engine::SceneManager::Current().Load(scene, engine::LoadMode::Additive);
}

void LoadScene::LoadSceneNormal(int scene)
{
    engine::SceneManager::Current().Load(scene, engine::LoadMode::Single);
}

void LoadScene::UnloadScene(int scene)
{
    engine::SceneManager::Current().BeginUnload(scene);
}

} // namespace Ombrix::Lite
