/*
 * Starts one scene load, set off by the end of the splash clip, the forced-start timer or a direct
 * call, whichever comes first. Each route ends in LoadScene, where loadStarted turns later calls
 * away. Activation is held and left to whoever receives the published load and wait time.
 */
#include "game/boot/SceneLoader.h"

#include "engine/core/Log.h"
#include "game/boot/LevelCounter.h"

namespace Ombrix::Lite::Bootstrap {

void SceneLoader::OnStart()
{
    if (engine::VideoPlayer* player = _splashScreenPlayer.Get())
    {
        // Subscribed before Play so that the end of the clip cannot be missed.
        endReached = player->EndReached.Subscribe([this](engine::VideoPlayer& source) { EndReached(source); }, this);
        player->Play();
    }
    else
    {
        // Without a clip the game would wait on the splash for ever; the forced start still runs.
        engine::Log::Error("SceneLoader on '" + GetObject().Path() +
                           "': _splashScreenPlayer is not set; the game scene loads at the forced start");
    }
    // Runs beside the clip as well: at the default 3 seconds, a 5-second clip does not delay the
    // load to its end.
    Invoke("ForceLoad", [this] { ForceLoad(); }, _forceStartLoadingTime);
}

void SceneLoader::EndReached(engine::VideoPlayer&)
{
    LoadScene(_sceneActivationWaitTimeAfterVideo);
}

void SceneLoader::ForceLoad()
{
    LoadScene(_sceneActivationWaitTimeAfterVideo);
}

void SceneLoader::NoSplashScreenLoad()
{
    LoadScene(0.05f);
}

void SceneLoader::LoadScene(float waitTime)
{
    if (loadStarted)
        return;
    // Set before the rest so that a subscriber calling back in starts no second load.
    loadStarted = true;
    CancelInvoke("ForceLoad");
    // Must come before BeginLoad, which reads the index chosen here.
    DecideSceneToLoad();

    engine::SceneManager& scenes = engine::SceneManager::Current();
    _sceneLoader = scenes.BeginLoad(_sceneToLoad, _loadSceneMode);
    _sceneLoader->HoldActivation();
    if (_loadSceneMode == engine::LoadMode::Additive)
    {
        // Copied so that the callback depends neither on this component nor on later changes to
        // the field.
        int index = _sceneToLoad;
        _sceneLoader->Completed.Add([index](engine::SceneLoad&) {
            engine::SceneManager& manager = engine::SceneManager::Current();
            if (engine::Scene* loaded = manager.FindSceneByBuildIndex(index))
                manager.SetActiveScene(*loaded);
        });
    }
    _onSceneLoadStarted.OnNext({_sceneLoader, waitTime});
}

void CustomSceneLoader::Describe(engine::TypeBuilder<CustomSceneLoader>& type)
{
    type.Inject("_levelCounter", &CustomSceneLoader::_levelCounter)
        .Field("startWithSceneIdx", &CustomSceneLoader::startWithSceneIdx)
        .Field("LevelCount", &CustomSceneLoader::LevelCount)
        .Field("LevelStartIndexInBuildSettings", &CustomSceneLoader::LevelStartIndexInBuildSettings)
        .Field("testing", &CustomSceneLoader::testing)
        .Field("testLevel", &CustomSceneLoader::testLevel);
    DescribeFields(type);
}

void CustomSceneLoader::OnStart()
{
    // The counter is set up before the base class can start a load that asks it for a level. A
    // start index of 1 gives an offset of 0.
    _levelCounter->levelCount = LevelCount;
    _levelCounter->sceneIndexOffset = LevelStartIndexInBuildSettings - 1;
    SceneLoader::OnStart();
}

void CustomSceneLoader::DecideSceneToLoad()
{
    _sceneToLoad = startWithSceneIdx;
    // The default -1 asks the counter; 0 or more is used as it stands.
    if (_sceneToLoad < 0)
        _sceneToLoad = _levelCounter->GetVisualLevelIdxInBuildSettings(0);
}

} // namespace Ombrix::Lite::Bootstrap
