// The frame loop and the loaded scenes.
//
// Contract:
// - Frame runs the steps of one frame in the order listed in its body; every hook of a
//   component runs through CallHook, so a throwing hook costs one log line, never the frame;
// - the active scene is the one new objects go to; unloading it makes the first other loaded
//   scene that is not the persistent one active (none, if there is no such scene);
// - objects kept across loads move to the persistent scene as whole trees (their root along);
// - destroying the engine tears every scene down while the services still exist, then shuts
//   the services down in the order they were added.
// Lifecycle.cpp, Destruction.cpp, Routines.cpp, DelayedCalls.cpp and ApplicationState.cpp hold
// the rest of the engine, one concern each.

#include "engine/core/Engine.h"

#include <algorithm>

#include "engine/core/Assert.h"

namespace engine {

namespace {

Engine* currentEngine = nullptr;

} // namespace

double detail::ScaledNow() { return Time::ScaledTimeExact(); }
double detail::UnscaledNow() { return Time::UnscaledTimeExact(); }

Engine::Engine()
{
    previousCurrent = currentEngine;
    currentEngine = this;
    Time::Install(&clock);
}

Engine::~Engine()
{
    // Tear every scene down while the services still exist, then the services.
    while (!scenes.empty())
        UnloadScene(*scenes.back());
    routines.clear();
    delayedCalls.clear();
    for (auto& entry : services)
        entry.service->OnShutdown();
    services.clear();
    if (currentEngine == this)
    {
        currentEngine = previousCurrent;
        Time::Install(currentEngine ? &currentEngine->clock : nullptr);
    }
}

Engine* Engine::Current()
{
    return currentEngine;
}

void Engine::Frame(double unscaledSeconds)
{
    clock.BeginFrame(unscaledSeconds);
    for (auto& entry : services)
        entry.service->OnBeginFrame();

    RunStarts();

    // Physics catches up with scaled time in fixed steps.
    while (clock.fixedTime + clock.stepSeconds <= clock.scaledTime + Clock::Slack)
    {
        clock.fixedTime += clock.stepSeconds;
        clock.inFixedStep = true;
        fixedHooks.Walk([this](Component& component) {
            CallHook(component, [](Component& c) { c.OnFixedTick(); });
        });
        for (auto& entry : services)
            entry.service->OnPhysicsStep(clock.stepSeconds);
        clock.inFixedStep = false;
    }

    updateHooks.Walk([this](Component& component) {
        CallHook(component, [](Component& c) { c.OnTick(); });
    });

    ResumeRoutines();
    FireDelayedCalls();
    for (auto& entry : services)
        entry.service->OnAfterUpdate();

    lateHooks.Walk([this](Component& component) {
        CallHook(component, [](Component& c) { c.OnLateTick(); });
    });
    for (auto& entry : services)
        entry.service->OnLateFrame();

    FlushDestroyQueue();
    for (auto& entry : services)
        entry.service->OnEndFrame();
    FlushDestroyQueue();

    for (auto& entry : services)
        entry.service->OnDraw();
}

void Engine::RunFor(double seconds, double frameSeconds)
{
    // A frame of no time (or NaN) never brings the end nearer.
    CORE_ASSERT(frameSeconds > 0.0, "RunFor needs a positive frame time");
    if (!(frameSeconds > 0.0))
        return;
    double end = clock.unscaledTime + seconds - Clock::Slack;
    while (clock.unscaledTime < end && !quitting)
        Frame(frameSeconds);
}

// Scenes -------------------------------------------------------------------------------------------

Scene& Engine::CreateScene(std::string name, int buildIndex)
{
    scenes.push_back(std::make_unique<Scene>(*this, std::move(name), buildIndex));
    Scene& scene = *scenes.back();
    if (activeScene.IsEmpty())
        activeScene = &scene;
    return scene;
}

void Engine::UnloadScene(Scene& scene)
{
    scene.loaded = false;
    // Roots in reverse order, each subtree children first.
    while (!scene.roots.empty())
    {
        SceneObject& root = *scene.roots.back();
        TearDownObject(root);
        FreeObject(root);
    }
    auto it = std::find_if(scenes.begin(), scenes.end(), [&](const auto& owned) { return owned.get() == &scene; });
    if (it != scenes.end())
    {
        std::unique_ptr<Scene> owned = std::move(*it);
        scenes.erase(it);
        if (activeScene.IsEmpty() || activeScene.Get() == owned.get())
        {
            activeScene.Reset();
            for (const auto& other : scenes)
                if (other.get() != persistentScene.Get())
                {
                    activeScene = other.get();
                    break;
                }
        }
    }
}

Scene* Engine::ActiveScene() const
{
    return activeScene.Get();
}

void Engine::SetActiveScene(Scene& scene)
{
    activeScene = &scene;
}

Scene& Engine::PersistentScene()
{
    if (Scene* scene = persistentScene.Get())
        return *scene;
    Handle<Scene> previous = activeScene;
    Scene& scene = CreateScene("Persistent", -1);
    persistentScene = &scene;
    activeScene = previous;
    return scene;
}

void Engine::KeepAcrossLoads(SceneObject& object)
{
    // Only whole trees move: a child takes its root along, as on the platform.
    SceneObject* root = &object;
    while (root->Parent())
        root = root->Parent();
    Scene& target = PersistentScene();
    if (&root->GetScene() == &target)
        return;
    root->GetScene().RemoveRoot(*root);
    root->GetScene().MoveSubtreeTo(*root, target);
    target.AddRoot(*root);
    for (SceneObject* member : root->Subtree())
        member->keptAcrossLoads = true;
}

SceneObject& Engine::CreateObject(std::string name)
{
    Scene* scene = ActiveScene();
    if (!scene)
        scene = &CreateScene("Untitled");
    return scene->CreateObject(std::move(name));
}

void Destroy(SceneObject& object)
{
    object.GetEngine().Destroy(object);
}

void Destroy(Component& component)
{
    component.GetEngine().Destroy(component);
}

} // namespace engine
