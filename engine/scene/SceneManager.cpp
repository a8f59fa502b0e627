/*
 * Turns scene requests into loaded scenes, with the end of the frame as the point where queued
 * work runs. Load, BeginLoad and BeginUnload only record what was asked and OnEndFrame works
 * through the records, while LoadNow goes straight to Activate. Activate builds the scene staged,
 * lets the hooks refuse it, unloads the other scenes in single mode and then unstages the roots.
 * Build indexes are positions in the build list, so the list has to be filled before a load is
 * asked for.
 */
#include "engine/scene/SceneManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/DataPaths.h"
#include "engine/scene/SceneReader.h"

namespace engine {

SceneManager::SceneManager(Engine& engine) : engine(engine) {}

SceneManager& SceneManager::Current()
{
    Engine* current = Engine::Current();
    SceneManager* manager = current ? current->GetService<SceneManager>() : nullptr;
    if (!manager)
        throw std::logic_error("no scene manager: the engine was started without one");
    return *manager;
}

bool SceneManager::ReadBuildList(const std::filesystem::path& file, LoadReport& report)
{
    Json document;
    std::string fileName = file.filename().string();
    if (!SceneReader::ReadJsonFile(file, fileName, document, report))
        return false;
    // The order of the tests matters: indexing a JSON value that is not an object can throw, and
    // indexing a missing key would insert it.
    if (!document.is_object() || !document.contains("scenes") || !document["scenes"].is_array())
    {
        report.Add({fileName, "", "scenes", "the build list needs a \"scenes\" list of scene files"});
        return false;
    }
    // Entries are gathered here first, so a bad one leaves the current build list as it was.
    std::vector<std::string> scenes;
    for (const Json& entry : document["scenes"])
    {
        if (!entry.is_string())
        {
            report.Add({fileName, "", "scenes", "every entry must be a scene file path"});
            return false;
        }
        scenes.push_back(entry.get<std::string>());
    }
    SetBuildList(std::move(scenes));
    return true;
}

void SceneManager::SetBuildList(std::vector<std::string> scenePaths)
{
    buildList = std::move(scenePaths);
}

std::string SceneManager::SceneNameOf(int buildIndex) const
{
    if (buildIndex < 0 || buildIndex >= BuildSceneCount())
        return {};
    return std::filesystem::path(buildList[static_cast<size_t>(buildIndex)]).stem().string();
}

std::string SceneManager::ScenePathOf(int buildIndex) const
{
    if (buildIndex < 0 || buildIndex >= BuildSceneCount())
        return {};
    return buildList[static_cast<size_t>(buildIndex)];
}

int SceneManager::BuildIndexOf(std::string_view name) const
{
    // Two files with the same stem, such as "a/Game.json" and "b/Game.json", share a name; the
    // lower index is found.
    for (int i = 0; i < BuildSceneCount(); ++i)
        if (SceneNameOf(i) == name)
            return i;
    return -1;
}

bool SceneManager::ValidIndex(int buildIndex, const char* what) const
{
    if (buildIndex >= 0 && buildIndex < BuildSceneCount())
        return true;
    Log::Error(std::string(what) + ": build index " + std::to_string(buildIndex) +
               " is not in the build (it holds " + std::to_string(BuildSceneCount()) + " scenes)");
    return false;
}

void SceneManager::Load(int buildIndex, LoadMode mode)
{
    if (ValidIndex(buildIndex, "Load"))
        immediate.push_back({buildIndex, mode});
}

void SceneManager::Load(std::string_view name, LoadMode mode)
{
    int index = BuildIndexOf(name);
    if (index < 0)
        Log::Error("Load: no scene named '" + std::string(name) + "' in the build");
    else
        Load(index, mode);
}

std::shared_ptr<SceneLoad> SceneManager::BeginLoad(int buildIndex, LoadMode mode)
{
    auto operation = std::make_shared<SceneLoad>();
    operation->kind = SceneLoad::Kind::Load;
    operation->buildIndex = buildIndex;
    operation->mode = mode;
    operation->requestedFrame = engine.GetClock().frameCount;
    // The caller gets a finished operation with Succeeded false, not null. Completed is not raised
    // for it, so IsDone has to be looked at.
    if (!ValidIndex(buildIndex, "BeginLoad"))
    {
        // Reported and finished at once; nothing is loaded.
        operation->done = true;
        operation->progress = 1.0f;
        return operation;
    }
    operations.push_back(operation);
    return operation;
}

std::shared_ptr<SceneLoad> SceneManager::BeginLoad(std::string_view name, LoadMode mode)
{
    int index = BuildIndexOf(name);
    if (index < 0)
        Log::Error("BeginLoad: no scene named '" + std::string(name) + "' in the build");
    // An unknown name goes on as -1, which fails the index check and comes back as a finished,
    // failed operation.
    return BeginLoad(index, mode);
}

// The index is not checked here. The scene is looked up when the operation runs, and one that is
// not loaded then ends in a logged error and Succeeded false.
std::shared_ptr<SceneLoad> SceneManager::BeginUnload(int buildIndex)
{
    auto operation = std::make_shared<SceneLoad>();
    operation->kind = SceneLoad::Kind::Unload;
    operation->buildIndex = buildIndex;
    operation->requestedFrame = engine.GetClock().frameCount;
    operations.push_back(operation);
    return operation;
}

bool SceneManager::LoadNow(int buildIndex, LoadMode mode)
{
    return ValidIndex(buildIndex, "Load") && Activate(buildIndex, mode);
}

bool SceneManager::SetActiveScene(Scene& scene)
{
    if (!scene.IsLoaded())
        return false;
    engine.SetActiveScene(scene);
    return true;
}

Scene* SceneManager::FindSceneByBuildIndex(int buildIndex) const
{
    // A negative index matches nothing, so a scene that carries one can't be found this way.
    for (const auto& scene : engine.Scenes())
        if (scene->BuildIndex() == buildIndex && buildIndex >= 0)
            return scene.get();
    return nullptr;
}

Scene* SceneManager::FindSceneByName(std::string_view name) const
{
    for (const auto& scene : engine.Scenes())
        if (scene->GetName() == name)
            return scene.get();
    return nullptr;
}

int SceneManager::LoadedSceneCount() const
{
    int count = 0;
    for (const auto& scene : engine.Scenes())
        if (scene->BuildIndex() >= 0)
            ++count;
    return count;
}

bool SceneManager::Activate(int buildIndex, LoadMode mode)
{
    // The index must be in range already; the public load calls check it before a request gets
    // this far.
    const std::string& relative = buildList[static_cast<size_t>(buildIndex)];
    LoadReport report;
    SceneDocument document;
    if (!SceneReader::ReadJsonFile(DataPaths::Root() / relative, relative, document.root, report))
    {
        report.LogAll();
        SceneLoadFailed.Invoke(buildIndex);
        return false;
    }

    // Build the new scene staged first, so a broken file leaves the running scenes alone.
    Scene& scene = engine.CreateScene(SceneNameOf(buildIndex), buildIndex);
    bool ok = SceneReader::ReadScene(document.root, relative, scene, report);
    // Hooks run in the order they were added. After the first failure, or when reading failed, the
    // remaining ones are skipped.
    for (const StagedHook& hook : stagedHooks)
        if (ok)
            ok = hook(scene, document, report);
    if (!ok)
    {
        report.LogAll();
        // Goes through Unload rather than straight to the engine, so SceneUnloading lets listeners
        // end what a hook has already set up for this scene.
        Unload(scene);
        SceneLoadFailed.Invoke(buildIndex);
        return false;
    }

    if (mode == LoadMode::Single)
    {
        // The scenes are picked out first so that none is unloaded while the engine's list is
        // being walked. The new scene and the persistent one stay.
        std::vector<Scene*> others;
        Scene* persistent = engine.FindPersistentScene();
        for (const auto& other : engine.Scenes())
            if (other.get() != &scene && other.get() != persistent)
                others.push_back(other.get());
        for (Scene* other : others)
            Unload(*other);
    }
    // An additive load takes over as active scene only when there is none or the persistent scene
    // holds that place.
    if (mode == LoadMode::Single || !engine.ActiveScene() ||
        engine.ActiveScene() == engine.FindPersistentScene())
        engine.SetActiveScene(scene);

    // Roots in order, each parent before its children.
    std::vector<SceneObject*> roots = scene.RootObjects();
    for (SceneObject* root : roots)
        if (!root->IsDestroyed())
            engine.Unstage(*root);
    SceneLoaded.Invoke(scene, mode);
    return true;
}

void SceneManager::Unload(Scene& scene)
{
    SceneUnloading.Invoke(scene);
    engine.UnloadScene(scene);
}

void SceneManager::OnEndFrame()
{
    int64_t frame = engine.GetClock().frameCount;

    // Loads asked for during this frame; loads those loads ask for wait for the next frame.
    std::vector<Request> now;
    now.swap(immediate);
    for (const Request& request : now)
        Activate(request.buildIndex, request.mode);

    // A copy is walked because finished operations are erased from the list and listeners may
    // begin new ones. It also keeps each operation alive until its Completed event has returned.
    std::vector<std::shared_ptr<SceneLoad>> running = operations;
    for (const auto& operation : running)
    {
        // An operation asked for in frame 10 is first worked on at the end of frame 11.
        if (operation->done || operation->requestedFrame >= frame)
            continue;
        if (operation->kind == SceneLoad::Kind::Unload)
        {
            Scene* scene = FindSceneByBuildIndex(operation->buildIndex);
            if (scene)
                Unload(*scene);
            else
                Log::Error("BeginUnload: build index " + std::to_string(operation->buildIndex) + " is not loaded");
            operation->succeeded = scene != nullptr;
        }
        else
        {
            operation->elapsed += engine.GetClock().unscaledFrameSeconds;
            // With 0.1 seconds to simulate and frames of 0.04, the shares are 0.4, 0.8 and 1.2, so
            // progress shows 0.36, 0.72 and 0.9. A setting of zero or less gives a full share on
            // the first pass.
            float share = simulatedLoadSeconds > 0.0f ? operation->elapsed / simulatedLoadSeconds : 1.0f;
            operation->progress = 0.9f * std::min(1.0f, share);
            if (share < 1.0f || operation->holdActivation)
                continue;
            operation->succeeded = Activate(operation->buildIndex, operation->mode);
        }
        operation->progress = 1.0f;
        operation->done = true;
        // The operation is marked done and taken off the list before listeners hear of it, so they
        // see its final state. Progress reaches 1 for a failed operation too.
        std::erase(operations, operation);
        operation->Completed.Invoke(*operation);
    }
}

} // namespace engine
