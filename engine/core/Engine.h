#pragma once
// The runtime: the frame loop, the loaded scenes, the lifecycle of objects and components,
// timed routines, delayed calls and the services that other engine folders plug in.

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FailureLog.h"
#include "engine/core/Handle.h"
#include "engine/core/HookList.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"

namespace engine {

// A piece of the engine outside the core (physics, input, scene loading, tweens...) that the
// frame loop calls at fixed points. Services run in the order they were added.
class EngineService
{
public:
    virtual ~EngineService() = default;
    virtual void OnBeginFrame() {}                 // after the clock advanced: input
    virtual void OnPhysicsStep(float /*step*/) {}  // after the per-step hooks
    virtual void OnAfterUpdate() {}                // after routines and delayed calls: timers, tweens
    virtual void OnLateFrame() {}                  // after the late hooks: cameras
    virtual void OnEndFrame() {}                   // after destruction: scene loads
    virtual void OnDraw() {}                       // last: windowed drawing
    virtual void OnObjectDestroyed(SceneObject& /*object*/) {}
    // The engine is ending: its scenes are gone and every service still exists. Called in the
    // order the services were added, before any of them is destroyed.
    virtual void OnShutdown() {}
};

class Engine
{
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The most recently created engine that is still alive.
    static Engine* Current();

    Clock& GetClock() { return clock; }

    // Runs one frame that lasted `unscaledSeconds` of real time.
    void Frame(double unscaledSeconds);
    // Runs frames of `frameSeconds` (> 0) until `seconds` of unscaled time have passed, or
    // until the application quits.
    void RunFor(double seconds, double frameSeconds = 1.0 / 60.0);

    // Scenes ---------------------------------------------------------------------------------------
    Scene& CreateScene(std::string name, int buildIndex = -1);
    // Tears down every object of the scene now and forgets the scene.
    void UnloadScene(Scene& scene);
    const std::vector<std::unique_ptr<Scene>>& Scenes() const { return scenes; }
    Scene* ActiveScene() const;
    void SetActiveScene(Scene& scene);
    // Objects kept alive across scene loads live in this scene.
    Scene& PersistentScene();
    Scene* FindPersistentScene() const { return persistentScene.Get(); }
    void KeepAcrossLoads(SceneObject& object);
    // A new object in the active scene.
    SceneObject& CreateObject(std::string name);
    // Clears the staged flag of the tree and runs its hooks (see SceneObject::IsStaged).
    void Unstage(SceneObject& root);

    template <class T>
    T* FindFirstComponent(bool includeInactive = false) const
    {
        for (const auto& scene : scenes)
            if (T* found = scene->FindFirstComponent<T>(includeInactive))
                return found;
        return nullptr;
    }

    // Destruction ---------------------------------------------------------------------------------
    // Queued: carried out at the end of the frame, children before parents.
    void Destroy(SceneObject& object);
    void Destroy(Component& component);
    void Destroy(SceneObject& object, float delay);
    // At once, children before parents. Not from inside a hook of the object or of anything
    // below it (its routines and delayed calls count): that would free the running hook's
    // component under it. Such a call is a programmer mistake; release builds log it and
    // queue a Destroy instead.
    void DestroyImmediate(SceneObject& object);

    // Hooks ---------------------------------------------------------------------------------------
    // Runs one hook of `component`. A hook that throws is logged, naming the component and its
    // object, and the caller goes on, as everywhere in the frame. Services call components'
    // hooks through this too, so the engine knows whose hooks are running.
    template <class F>
    void CallHook(Component& component, F&& hook)
    {
        RunningHook running(*this, component);
        try
        {
            hook(component);
        }
        catch (const std::exception& failure)
        {
            LogHookFailure(running.IsGone() ? nullptr : &component, failure.what());
        }
    }

    // Services -------------------------------------------------------------------------------------
    template <class T, class... A>
    T& AddService(A&&... args)
    {
        auto service = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *service;
        services.push_back({std::type_index(typeid(T)), std::move(service)});
        return ref;
    }
    template <class T>
    T* GetService() const
    {
        for (const auto& entry : services)
            if (entry.type == std::type_index(typeid(T)))
                return static_cast<T*>(entry.service.get());
        return nullptr;
    }

    // Application state -------------------------------------------------------------------------
    void NotifyPause(bool paused);
    void NotifyFocus(bool focused);
    // Raises the quit hooks once; the player loop stops afterwards.
    void NotifyQuit();
    bool HasQuit() const { return quitting; }
    Event<bool> ApplicationPaused;
    Event<bool> ApplicationFocused;
    Event<> ApplicationQuitting;

    // Counters for tests and benchmarks.
    size_t RunningRoutineCount() const;
    size_t PendingDelayedCallCount() const { return delayedCalls.size(); }
    size_t UpdateHookCount() const { return updateHooks.Size(); }

private:
    friend class Component;
    friend class SceneObject;
    friend class Transform;

    struct ServiceEntry
    {
        std::type_index type;
        std::unique_ptr<EngineService> service;
    };

    struct RoutineEntry
    {
        Routine::HandleType handle;
        Component* owner = nullptr;
        RoutineId id = 0;
        int64_t readyFrame = 0;   // never resumed before this frame
        bool running = false;
        bool stopped = false;
    };

    struct DelayedCall
    {
        Component* owner = nullptr;
        std::string name;
        std::function<void()> call;
        double due = 0.0;
        int64_t readyFrame = 0;
        uint64_t order = 0;
        TimeKind kind = TimeKind::Scaled;
        bool cancelled = false;
    };

    // Marks a component as running a hook while it lives. Strictly nested, so a stack; the
    // entry of a component torn down meanwhile is blanked, never read through.
    class RunningHook
    {
    public:
        RunningHook(Engine& engine, Component& component) : engine(engine), index(engine.runningHooks.size())
        {
            engine.runningHooks.push_back(&component);
        }
        ~RunningHook() { engine.runningHooks.pop_back(); }
        RunningHook(const RunningHook&) = delete;
        RunningHook& operator=(const RunningHook&) = delete;
        bool IsGone() const { return engine.runningHooks[index] == nullptr; }

    private:
        Engine& engine;
        size_t index;
    };

    // Lifecycle (SceneObject and Component call these).
    void Attach(Component& component);
    void Awaken(Component& component);
    void Deactivate(Component& component, bool objectDeactivated);
    void PropagateActivation(SceneObject& object, bool active);
    void RunStarts();

    // Destruction.
    void FlushDestroyQueue();
    void FlushDestroyedComponents();
    void FlushDestroyedObjects();
    void TearDownObject(SceneObject& object);
    void TearDownComponent(Component& component);
    void FreeObject(SceneObject& object);
    bool IsRunningHooks(const std::vector<SceneObject*>& objects) const;

    // Routines and delayed calls.
    RoutineId StartRoutine(Component& owner, Routine routine);
    void StopRoutines(Component& owner, RoutineId only);
    void Step(RoutineEntry& entry);
    void ResumeRoutines();
    bool IsReady(const RoutineEntry& entry) const;
    void FinishRoutine(RoutineEntry& entry);
    // `owner` null: the engine's own call, ended by nothing but firing.
    void AddDelayedCall(Component* owner, std::string name, std::function<void()> call, float delay, TimeKind kind);
    void CancelDelayedCalls(Component& owner, std::string_view name, bool all);
    void CollectDueCalls();
    void FireDelayedCalls();
    void ForEachComponent(const std::function<void(Component&)>& visit);

    Clock clock;
    Engine* previousCurrent = nullptr;
    std::vector<std::unique_ptr<Scene>> scenes;
    Handle<Scene> activeScene;
    Handle<Scene> persistentScene;
    std::vector<ServiceEntry> services;

    detail::HookList updateHooks{detail::UpdateList};
    detail::HookList fixedHooks{detail::FixedList};
    detail::HookList lateHooks{detail::LateList};
    std::vector<Component*> runningHooks;   // innermost last; null once torn down
    std::vector<Component*> startQueue;     // null where a queued component was torn down
    std::vector<Component*> startBatch;     // the starts running now; null likewise
    std::vector<Handle<SceneObject>> destroyObjects;
    std::vector<Handle<Component>> destroyComponents;

    std::vector<std::unique_ptr<RoutineEntry>> routines;
    std::vector<std::unique_ptr<RoutineEntry>> spareRoutineEntries;   // finished, reused by the next start
    RoutineId lastRoutineId = 0;
    std::vector<DelayedCall> delayedCalls;
    std::vector<size_t> dueScratch;
    std::vector<uint64_t> dueOrders;
    uint64_t lastDelayedOrder = 0;
    uint64_t lastSequence = 0;
    bool quitting = false;
};

// Shorthands for game code, acting on the engine the object or component belongs to.
void Destroy(SceneObject& object);
void Destroy(Component& component);

} // namespace engine
