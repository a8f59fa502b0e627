#pragma once
// Scene management: the build list, loading by build index or name (at once, or
// asynchronously with activation held back), additive loading, asynchronous unloading, the
// active scene.
//
// Timing, in frames of the player loop:
// - Load (at once) happens at the end of the frame that asked for it.
// - An asynchronous load reads for `simulatedLoadSeconds` of unscaled time, its progress
//   rising to 0.9; from then on it activates at the end of the first frame in which its
//   allow-activation flag is true: the new scene is built, injected, replaces the other
//   scenes in single mode, runs its creation hooks, and the operation completes.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/scene/LoadReport.h"

namespace engine {

class SceneDocument;   // a parsed scene file; SceneReader.h shows what it holds

enum class LoadMode { Single = 0, Additive = 1 };

class SceneLoad
{
public:
    float Progress() const { return progress; }
    bool IsDone() const { return done; }
    // A held load reads on but waits at 0.9 until activation is allowed.
    bool IsActivationHeld() const { return holdActivation; }
    void HoldActivation() { holdActivation = true; }
    void AllowActivation() { holdActivation = false; }
    // False once done when the load failed (the problems were logged).
    bool Succeeded() const { return succeeded; }

    // Raised once, when the operation is done.
    Event<SceneLoad&> Completed;

private:
    friend class SceneManager;
    enum class Kind { Load, Unload };

    Kind kind = Kind::Load;
    int buildIndex = -1;
    LoadMode mode = LoadMode::Single;
    float progress = 0.0f;
    float elapsed = 0.0f;
    int64_t requestedFrame = 0;
    bool holdActivation = false;
    bool done = false;
    bool succeeded = false;
};

class SceneManager final : public EngineService
{
public:
    explicit SceneManager(Engine& engine);

    // The scene manager of the current engine.
    static SceneManager& Current();

    // Build list ---------------------------------------------------------------------------------
    // data/build.json: { "scenes": ["scenes/Splash.json", "scenes/Game.json"] }
    bool ReadBuildList(const std::filesystem::path& file, LoadReport& report);
    void SetBuildList(std::vector<std::string> scenePaths);   // paths relative to the data folder
    int BuildSceneCount() const { return static_cast<int>(buildList.size()); }
    // The name of a build scene is its file name without extension ("Splash").
    std::string SceneNameOf(int buildIndex) const;
    // The scene file of a build index, relative to the data folder ("scenes/Splash.json").
    std::string ScenePathOf(int buildIndex) const;
    int BuildIndexOf(std::string_view name) const;

    // Loading ------------------------------------------------------------------------------------
    void Load(int buildIndex, LoadMode mode = LoadMode::Single);
    void Load(std::string_view name, LoadMode mode = LoadMode::Single);
    std::shared_ptr<SceneLoad> BeginLoad(int buildIndex, LoadMode mode = LoadMode::Single);
    std::shared_ptr<SceneLoad> BeginLoad(std::string_view name, LoadMode mode = LoadMode::Single);
    std::shared_ptr<SceneLoad> BeginUnload(int buildIndex);
    // Loads right away, outside the frame loop (the player's first scene, tests). Problems are
    // logged; false when nothing was loaded.
    bool LoadNow(int buildIndex, LoadMode mode = LoadMode::Single);

    float simulatedLoadSeconds = 0.1f;

    // Scenes -----------------------------------------------------------------------------------
    Scene* ActiveScene() const { return engine.ActiveScene(); }
    bool SetActiveScene(Scene& scene);
    Scene* FindSceneByBuildIndex(int buildIndex) const;
    Scene* FindSceneByName(std::string_view name) const;
    int LoadedSceneCount() const;

    // Runs on a freshly built, still staged scene, before its hooks: the injection container
    // installs and injects here. Returning false (with problems reported) cancels the load.
    using StagedHook = std::function<bool(Scene& scene, const SceneDocument& document, LoadReport& report)>;
    void AddStagedHook(StagedHook hook) { stagedHooks.push_back(std::move(hook)); }
    // Runs when a scene is about to be torn down (containers end here).
    Event<Scene&> SceneUnloading;
    Event<Scene&, LoadMode> SceneLoaded;
    // Raised with the build index when a scene could not be loaded; its problems were logged
    // and the scenes that were running are left as they were.
    Event<int> SceneLoadFailed;

    void OnEndFrame() override;

private:
    struct Request
    {
        int buildIndex = -1;
        LoadMode mode = LoadMode::Single;
    };

    bool Activate(int buildIndex, LoadMode mode);
    void Unload(Scene& scene);
    bool ValidIndex(int buildIndex, const char* what) const;

    Engine& engine;
    std::vector<std::string> buildList;
    std::vector<Request> immediate;
    std::vector<std::shared_ptr<SceneLoad>> operations;
    std::vector<StagedHook> stagedHooks;
};

} // namespace engine
