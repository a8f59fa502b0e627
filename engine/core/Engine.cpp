#include "engine/core/Engine.h"

#include <algorithm>
#include <exception>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

Engine* currentEngine = nullptr;

void LogHookFailure(const Component& component, const char* what)
{
    std::string text = "Exception in ";
    text += component.TypeInfo().name.empty() ? std::string("component") : component.TypeInfo().name;
    text += " on '";
    text += component.GetObject().Path();
    text += "': ";
    text += what;
    Log::Error(text);
}

} // namespace

double detail::ScaledNow() { return Time::ScaledTimeExact(); }
double detail::UnscaledNow() { return Time::UnscaledTimeExact(); }

// HookList -----------------------------------------------------------------------------------------

bool detail::HookList::RunsBefore(const Component& a, const Component& b)
{
    int orderA = a.TypeInfo().executionOrder;
    int orderB = b.TypeInfo().executionOrder;
    return orderA != orderB ? orderA < orderB : a.sequence < b.sequence;
}

void detail::HookList::Add(Component& component)
{
    if (component.hookSlot[slot] != -1)
        return;
    if (walking)
    {
        component.hookSlot[slot] = -2;   // waiting in `pending`
        pending.push_back(&component);
        return;
    }
    Insert(component);
}

void detail::HookList::Insert(Component& component)
{
    // The common case appends: new components come last in their execution order.
    Component* last = nullptr;
    for (auto it = items.rbegin(); it != items.rend() && !last; ++it)
        last = *it;
    if (!last || RunsBefore(*last, component))
    {
        component.hookSlot[slot] = static_cast<int>(items.size());
        items.push_back(&component);
        return;
    }
    // Out of order (a lower execution order, or an older component re-enabled): sorted insert
    // into the compacted list.
    Settle();
    auto at = std::upper_bound(items.begin(), items.end(), &component,
                               [](const Component* a, const Component* b) { return RunsBefore(*a, *b); });
    at = items.insert(at, &component);
    for (auto it = at; it != items.end(); ++it)
        (*it)->hookSlot[slot] = static_cast<int>(it - items.begin());
}

void detail::HookList::Remove(Component& component)
{
    int index = component.hookSlot[slot];
    if (index == -1)
        return;
    if (index == -2)
        std::erase(pending, &component);
    else
    {
        items[static_cast<size_t>(index)] = nullptr;
        holes = true;
    }
    component.hookSlot[slot] = -1;
}

void detail::HookList::Settle()
{
    if (holes)
    {
        std::erase(items, nullptr);
        for (size_t i = 0; i < items.size(); ++i)
            items[i]->hookSlot[slot] = static_cast<int>(i);
        holes = false;
    }
    if (!pending.empty())
    {
        std::vector<Component*> waiting;
        waiting.swap(pending);
        for (Component* component : waiting)
        {
            component->hookSlot[slot] = -1;
            Insert(*component);
        }
    }
}

// Engine -------------------------------------------------------------------------------------------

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

void Engine::Frame(float unscaledSeconds)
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

void Engine::RunFor(float seconds, float frameSeconds)
{
    double end = clock.unscaledTime + seconds - Clock::Slack;
    while (clock.unscaledTime < end && !quitting)
        Frame(frameSeconds);
}

template <class F>
void Engine::CallHook(Component& component, F&& hook)
{
    // A failing hook is logged and the frame goes on, as on the platform.
    try
    {
        hook(component);
    }
    catch (const std::exception& failure)
    {
        LogHookFailure(component, failure.what());
    }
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
    std::vector<SceneObject*> subtree{root};
    for (size_t i = 0; i < subtree.size(); ++i)
    {
        subtree[i]->keptAcrossLoads = true;
        for (Transform* child : subtree[i]->GetTransform().Children())
            subtree.push_back(&child->GetObject());
    }
}

SceneObject& Engine::CreateObject(std::string name)
{
    Scene* scene = ActiveScene();
    if (!scene)
        scene = &CreateScene("Untitled");
    return scene->CreateObject(std::move(name));
}

void Engine::Unstage(SceneObject& root)
{
    std::vector<SceneObject*> subtree{&root};
    for (size_t i = 0; i < subtree.size(); ++i)
    {
        subtree[i]->staged = false;
        for (Transform* child : subtree[i]->GetTransform().Children())
            subtree.push_back(&child->GetObject());
    }
    if (root.IsActiveInTree())
        PropagateActivation(root, true);
}

// Lifecycle ----------------------------------------------------------------------------------------

void Engine::Attach(Component& component)
{
    component.sequence = ++lastSequence;
    SceneObject& object = component.GetObject();
    if (!object.IsStaged() && object.IsActiveInTree())
        Awaken(component);
}

void Engine::Awaken(Component& component)
{
    if (component.destroyed)
        return;
    SceneObject& object = component.GetObject();
    if (object.IsStaged() || !object.IsActiveInTree())
        return;
    if (!component.created)
    {
        component.created = true;
        CallHook(component, [](Component& c) { c.OnCreate(); });
        // OnCreate may have deactivated or destroyed what it belongs to.
        if (component.destroyed || !object.IsActiveInTree())
            return;
    }
    if (component.enabled && !component.enableCalled)
    {
        component.enableCalled = true;
        uint32_t hooks = component.TypeInfo().hooks;
        if (hooks & HookTick)
            updateHooks.Add(component);
        if (hooks & HookFixedTick)
            fixedHooks.Add(component);
        if (hooks & HookLateTick)
            lateHooks.Add(component);
        if (!component.started && !component.startQueued)
        {
            component.startQueued = true;
            startQueue.push_back(&component);
        }
        CallHook(component, [](Component& c) { c.OnEnabled(); });
    }
}

void Engine::Deactivate(Component& component, bool objectDeactivated)
{
    if (component.enableCalled)
    {
        component.enableCalled = false;
        updateHooks.Remove(component);
        fixedHooks.Remove(component);
        lateHooks.Remove(component);
        CallHook(component, [](Component& c) { c.OnDisabled(); });
    }
    if (objectDeactivated)
        component.StopAllRoutines();
}

void Engine::PropagateActivation(SceneObject& object, bool active)
{
    // Parents before children; a hook may add components or children, so walk by index and
    // re-check each object's own state as we reach it.
    if (object.destroyed || object.staged)
        return;
    if (active != object.IsActiveInTree())
        return;
    for (size_t i = 0; i < object.components.size(); ++i)
    {
        Component& component = *object.components[i];
        if (active)
            Awaken(component);
        else
            Deactivate(component, true);
    }
    std::vector<Transform*> children = object.GetTransform().Children();
    for (Transform* child : children)
    {
        SceneObject& childObject = child->GetObject();
        if (childObject.activeSelf)
            PropagateActivation(childObject, active);
    }
}

void Engine::RunStarts()
{
    // Starts may enable more components; run until none is waiting.
    while (!startQueue.empty())
    {
        std::vector<Component*> batch;
        batch.swap(startQueue);
        std::stable_sort(batch.begin(), batch.end(), [](const Component* a, const Component* b) {
            if (!a || !b)
                return a != nullptr && b == nullptr;
            int orderA = a->TypeInfo().executionOrder;
            int orderB = b->TypeInfo().executionOrder;
            return orderA != orderB ? orderA < orderB : a->sequence < b->sequence;
        });
        for (Component* component : batch)
        {
            if (!component)
                continue;
            component->startQueued = false;
            // A component disabled before its first frame starts when it is next enabled.
            if (component->destroyed || component->started || !component->enableCalled)
                continue;
            component->started = true;
            CallHook(*component, [](Component& c) { c.OnStart(); });
        }
    }
}

void Engine::Destroy(SceneObject& object)
{
    if (object.destroyed)
        return;
    std::vector<SceneObject*> subtree{&object};
    for (size_t i = 0; i < subtree.size(); ++i)
    {
        subtree[i]->destroyed = true;
        for (Transform* child : subtree[i]->GetTransform().Children())
            subtree.push_back(&child->GetObject());
    }
    destroyObjects.push_back(&object);
}

void Engine::Destroy(Component& component)
{
    if (component.destroyed)
        return;
    component.destroyed = true;
    destroyComponents.push_back(&component);
}

void Engine::Destroy(SceneObject& object, float delay)
{
    Handle<SceneObject> target(&object);
    DelayedCall call;
    call.name = "Destroy";
    call.call = [this, target] {
        if (SceneObject* alive = target.Get())
            Destroy(*alive);
    };
    call.due = clock.scaledTime + delay;
    call.readyFrame = clock.frameCount + 1;
    call.order = ++lastDelayedOrder;
    delayedCalls.push_back(std::move(call));
}

void Engine::DestroyImmediate(SceneObject& object)
{
    object.destroyed = true;
    TearDownObject(object);
    FreeObject(object);
}

void Engine::FlushDestroyQueue()
{
    // Teardown hooks may destroy more; loop until both queues are empty.
    while (!destroyObjects.empty() || !destroyComponents.empty())
    {
        std::vector<Handle<Component>> components;
        components.swap(destroyComponents);
        for (const auto& handle : components)
        {
            Component* component = handle.Get();
            if (!component)
                continue;
            SceneObject& owner = component->GetObject();
            TearDownComponent(*component);
            auto& list = owner.components;
            auto it = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == component; });
            if (it != list.end())
            {
                std::unique_ptr<Component> dead = std::move(*it);
                list.erase(it);
                dead->ReleaseHandles();
            }
        }

        std::vector<Handle<SceneObject>> objects;
        objects.swap(destroyObjects);
        for (const auto& handle : objects)
            if (SceneObject* object = handle.Get())
                TearDownObject(*object);
        // Take the dead roots out of their root lists in one pass per scene, not one search
        // per object: destroying many objects at once stays linear.
        std::vector<Scene*> touched;
        for (const auto& handle : objects)
        {
            SceneObject* object = handle.Get();
            if (object && !object->Parent())
            {
                object->detachedRoot = true;
                if (std::find(touched.begin(), touched.end(), &object->GetScene()) == touched.end())
                    touched.push_back(&object->GetScene());
            }
        }
        for (Scene* scene : touched)
            std::erase_if(scene->roots, [](const SceneObject* root) { return root->detachedRoot; });
        for (const auto& handle : objects)
            if (SceneObject* object = handle.Get())
                FreeObject(*object);
    }
}

void Engine::TearDownComponent(Component& component)
{
    component.destroyed = true;
    Deactivate(component, false);
    // Routines and delayed calls end with the component.
    StopRoutines(component, 0);
    CancelDelayedCalls(component, {}, true);
    if (component.startQueued)
    {
        std::replace(startQueue.begin(), startQueue.end(), &component, static_cast<Component*>(nullptr));
        component.startQueued = false;
    }
    if (component.created)
    {
        component.created = false;
        CallHook(component, [](Component& c) { c.OnTeardown(); });
        // OnTeardown may start routines or calls; they end here too.
        StopRoutines(component, 0);
        CancelDelayedCalls(component, {}, true);
    }
}

void Engine::TearDownObject(SceneObject& object)
{
    object.destroyed = true;
    // Disable hooks for the whole tree first (parents first), then teardown children first.
    std::vector<SceneObject*> subtree{&object};
    for (size_t i = 0; i < subtree.size(); ++i)
    {
        subtree[i]->destroyed = true;
        for (Transform* child : subtree[i]->GetTransform().Children())
            subtree.push_back(&child->GetObject());
    }
    for (SceneObject* member : subtree)
        for (size_t i = 0; i < member->components.size(); ++i)
            if (member->components[i]->enableCalled)
                Deactivate(*member->components[i], true);
    for (auto it = subtree.rbegin(); it != subtree.rend(); ++it)
    {
        SceneObject* member = *it;
        for (size_t i = member->components.size(); i-- > 0;)
            if (i < member->components.size())
                TearDownComponent(*member->components[i]);
        for (auto& entry : services)
            entry.service->OnObjectDestroyed(*member);
    }
}

void Engine::FreeObject(SceneObject& object)
{
    // Children first, so every parent pointer stays valid until its child is gone.
    while (!object.GetTransform().children.empty())
        FreeObject(object.GetTransform().children.back()->GetObject());
    Scene& scene = object.GetScene();
    if (Transform* parent = object.GetTransform().parent)
        std::erase(parent->children, &object.GetTransform());
    else if (!object.detachedRoot)
        scene.RemoveRoot(object);
    object.GetTransform().parent = nullptr;
    std::unique_ptr<SceneObject> owned = scene.Disown(object);
    owned.reset();
}

// Routines -----------------------------------------------------------------------------------------

RoutineId Engine::StartRoutine(Component& owner, Routine routine)
{
    if (!routine.IsValid() || owner.destroyed)
        return 0;
    auto entry = std::make_unique<RoutineEntry>();
    entry->handle = routine.Release();
    entry->owner = &owner;
    entry->id = ++lastRoutineId;
    RoutineEntry& ref = *entry;
    routines.push_back(std::move(entry));
    ++owner.routineCount;

    // The first step runs inside the start call.
    ref.running = true;
    ref.handle.resume();
    ref.running = false;
    ref.readyFrame = clock.frameCount + 1;
    if (ref.handle.done() || ref.stopped)
    {
        RoutineId id = ref.id;
        bool endedNaturally = !ref.stopped;
        FinishRoutine(ref);
        return endedNaturally ? 0 : id;
    }
    return ref.id;
}

void Engine::FinishRoutine(RoutineEntry& entry)
{
    if (!entry.handle)
        return;
    if (entry.handle.done() && entry.handle.promise().failure)
    {
        try
        {
            std::rethrow_exception(entry.handle.promise().failure);
        }
        catch (const std::exception& failure)
        {
            if (entry.owner)
                LogHookFailure(*entry.owner, failure.what());
        }
        catch (...)
        {
            Log::Error("Unknown exception in a routine");
        }
    }
    entry.handle.destroy();
    entry.handle = {};
    entry.stopped = true;
    if (entry.owner)
        --entry.owner->routineCount;
    entry.owner = nullptr;
}

void Engine::StopRoutines(Component& owner, RoutineId only)
{
    if (owner.routineCount == 0)
        return;
    for (auto& entry : routines)
    {
        if (entry->owner != &owner || entry->stopped || !entry->handle)
            continue;
        if (only != 0 && entry->id != only)
            continue;
        entry->stopped = true;
        // A routine that stops itself is finished once its step returns.
        if (!entry->running)
            FinishRoutine(*entry);
    }
}

bool Engine::IsReady(const RoutineEntry& entry) const
{
    if (entry.readyFrame > clock.frameCount)
        return false;
    const RoutineWait& wait = entry.handle.promise().wait;
    switch (wait.kind)
    {
    case WaitKind::NextFrame:
        return true;
    case WaitKind::ScaledSeconds:
        return clock.scaledTime >= wait.until - Clock::Slack;
    case WaitKind::UnscaledSeconds:
        return clock.unscaledTime >= wait.until - Clock::Slack;
    case WaitKind::Until:
        return !wait.condition || wait.condition();
    }
    return true;
}

void Engine::ResumeRoutines()
{
    // Routines started during this walk have readyFrame in the future, so the growing
    // vector is safe to walk by index; finished entries are dropped afterwards.
    for (size_t i = 0; i < routines.size(); ++i)
    {
        RoutineEntry& entry = *routines[i];
        if (entry.stopped || !entry.handle || !IsReady(entry))
            continue;
        entry.running = true;
        entry.handle.resume();
        entry.running = false;
        entry.readyFrame = clock.frameCount + 1;
        if (entry.handle.done() || entry.stopped)
            FinishRoutine(entry);
    }
    std::erase_if(routines, [](const auto& entry) { return !entry->handle; });
}

size_t Engine::RunningRoutineCount() const
{
    return static_cast<size_t>(std::count_if(routines.begin(), routines.end(),
                                             [](const auto& entry) { return entry->handle && !entry->stopped; }));
}

// Delayed calls ------------------------------------------------------------------------------------

void Engine::AddDelayedCall(Component& owner, std::string name, std::function<void()> call, float delay, TimeKind kind)
{
    DelayedCall entry;
    entry.owner = &owner;
    entry.name = std::move(name);
    entry.call = std::move(call);
    entry.kind = kind;
    entry.due = (kind == TimeKind::Scaled ? clock.scaledTime : clock.unscaledTime) + delay;
    entry.readyFrame = clock.frameCount + 1;
    entry.order = ++lastDelayedOrder;
    delayedCalls.push_back(std::move(entry));
    ++owner.invokeCount;
}

void Engine::CancelDelayedCalls(Component& owner, std::string_view name, bool all)
{
    if (owner.invokeCount == 0)
        return;
    for (auto& call : delayedCalls)
    {
        if (call.owner != &owner || call.cancelled)
            continue;
        if (all || call.name == name)
        {
            call.cancelled = true;
            call.call = nullptr;
            --owner.invokeCount;
        }
    }
}

void Engine::FireDelayedCalls()
{
    if (delayedCalls.empty())
        return;
    dueScratch.clear();
    for (size_t i = 0; i < delayedCalls.size(); ++i)
    {
        const DelayedCall& call = delayedCalls[i];
        double now = call.kind == TimeKind::Scaled ? clock.scaledTime : clock.unscaledTime;
        if (!call.cancelled && call.readyFrame <= clock.frameCount && now >= call.due - Clock::Slack)
            dueScratch.push_back(i);
    }
    // Earliest due first, then in the order they were scheduled.
    std::sort(dueScratch.begin(), dueScratch.end(), [this](size_t a, size_t b) {
        const DelayedCall& x = delayedCalls[a];
        const DelayedCall& y = delayedCalls[b];
        return x.due != y.due ? x.due < y.due : x.order < y.order;
    });
    // Calls may schedule more (appended) or cancel others; collect the due ones by order id.
    // A member, so a frame with pending calls allocates nothing once the vector has grown.
    dueOrders.clear();
    for (size_t index : dueScratch)
        dueOrders.push_back(delayedCalls[index].order);
    for (uint64_t order : dueOrders)
    {
        auto it = std::find_if(delayedCalls.begin(), delayedCalls.end(),
                               [order](const DelayedCall& call) { return call.order == order; });
        if (it == delayedCalls.end() || it->cancelled)
            continue;
        std::function<void()> call = std::move(it->call);
        it->cancelled = true;
        Component* owner = it->owner;
        if (owner)
            --owner->invokeCount;
        if (!call)
            continue;
        if (owner)
            CallHook(*owner, [&](Component&) { call(); });
        else
            call();
    }
    std::erase_if(delayedCalls, [](const DelayedCall& call) { return call.cancelled; });
}

// Application state ----------------------------------------------------------------------------------

void Engine::ForEachComponent(const std::function<void(Component&)>& visit)
{
    std::vector<Handle<Component>> all;
    for (const auto& scene : scenes)
        for (const auto& object : scene->objects)
            for (const auto& component : object->components)
                if (component->enableCalled)
                    all.emplace_back(component.get());
    for (const auto& handle : all)
        if (Component* component = handle.Get())
            CallHook(*component, visit);
}

void Engine::NotifyPause(bool paused)
{
    ForEachComponent([paused](Component& c) { c.OnAppPaused(paused); });
    ApplicationPaused.Invoke(paused);
}

void Engine::NotifyFocus(bool focused)
{
    ForEachComponent([focused](Component& c) { c.OnAppFocused(focused); });
    ApplicationFocused.Invoke(focused);
}

void Engine::NotifyQuit()
{
    if (quitting)
        return;
    quitting = true;
    ForEachComponent([](Component& c) { c.OnAppQuitting(); });
    ApplicationQuitting.Invoke();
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
