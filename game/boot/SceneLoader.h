#pragma once
// The splash scene's loader: plays the splash clip, then starts the asynchronous load of the game
// scene with its activation held back and publishes it with the wait before activation.

#include <memory>
#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/device/VideoPlayer.h"
#include "engine/rx/Subject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/TypeRegistry.h"

class LevelCounter;

namespace Ombrix::Lite::Bootstrap {

// A started load (activation held back) and the seconds to wait before letting it activate.
using SceneLoadStarted = std::pair<std::shared_ptr<engine::SceneLoad>, float>;

class ISceneLoader
{
public:
    virtual ~ISceneLoader() = default;
    // Emits once per started load; never completes.
    virtual engine::Observable<SceneLoadStarted> OnSceneLoadStarted() = 0;
};

enum class EditorSceneLoadMode { GameBuildLogic = 0, CurrentSceneWithMainScene = 1, CurrentScene = 2 };

// The editor's loader settings; nothing at run time implements or reads it.
class ILoaderConfig
{
public:
    virtual ~ILoaderConfig() = default;
    virtual std::string MainScene() const = 0;
    virtual Bootstrap::EditorSceneLoadMode EditorSceneLoadMode() const = 0;
    virtual std::string CurrentScenePath() const = 0;
    virtual void SetCurrentScenePath(std::string path) = 0;
    virtual bool ShowSplashScreenOnPlay() const = 0;
};

class SceneLoader : public engine::Component, public ISceneLoader
{
public:
    // Before the first frame: play the clip and schedule the forced start.
    void OnStart() override;

    engine::Observable<SceneLoadStarted> OnSceneLoadStarted() override { return _onSceneLoadStarted.AsObservable(); }

    void EndReached(engine::VideoPlayer& source);
    void ForceLoad();
    // Starts without waiting for the clip (no run-time path of the game calls it).
    void NoSplashScreenLoad();
    // Starts the load once; later calls start nothing.
    void LoadScene(float waitTime);

    static void Describe(engine::TypeBuilder<SceneLoader>& type) { DescribeFields(type); }

protected:
    template <class T>
    static void DescribeFields(engine::TypeBuilder<T>& type)
    {
        type.Field("_loaderConfigContainer", &SceneLoader::_loaderConfigContainer)
            .Field("_splashScreenPlayer", &SceneLoader::_splashScreenPlayer)
            .Field("_loadSceneMode", &SceneLoader::_loadSceneMode)
            .Field("_sceneToLoad", &SceneLoader::_sceneToLoad)
            .Field("_forceStartLoadingTime", &SceneLoader::_forceStartLoadingTime)
            .Field("_sceneActivationWaitTimeAfterVideo", &SceneLoader::_sceneActivationWaitTimeAfterVideo)
            .Operation("ForceLoad", &SceneLoader::ForceLoad)
            .Operation("NoSplashScreenLoad", &SceneLoader::NoSplashScreenLoad);
    }

    // Picks `_sceneToLoad` when the load starts.
    virtual void DecideSceneToLoad() {}

    engine::Handle<engine::SceneObject> _loaderConfigContainer;   // editor only
    engine::Handle<engine::VideoPlayer> _splashScreenPlayer;
    engine::LoadMode _loadSceneMode = engine::LoadMode::Single;
    int _sceneToLoad = 1;
    float _forceStartLoadingTime = 3.0f;               // seconds
    float _sceneActivationWaitTimeAfterVideo = 1.0f;   // seconds
    engine::Subject<SceneLoadStarted> _onSceneLoadStarted;
    std::shared_ptr<engine::SceneLoad> _sceneLoader;

private:
    bool loadStarted = false;
    engine::Subscription endReached;
};

// The level-aware loader: the game scene comes from the player's level.
class CustomSceneLoader final : public SceneLoader
{
public:
    int startWithSceneIdx = -1;                // a build index to load instead; negative: the level's
    int LevelCount = 5;                        // level scenes, handed to the level counter
    int LevelStartIndexInBuildSettings = 1;    // build index of the first level scene
    bool testing = false;                      // no code reads it
    int testLevel = 1;                         // no code reads it

    void OnStart() override;

    ::LevelCounter* _levelCounter = nullptr;   // injected

    static void Describe(engine::TypeBuilder<CustomSceneLoader>& type);

protected:
    void DecideSceneToLoad() override;
};

} // namespace Ombrix::Lite::Bootstrap
