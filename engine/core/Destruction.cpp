// Destroying objects and components.
//
// Contract:
// - Destroy queues: the object (with everything below it) or the component counts as
//   destroyed at once (IsDestroyed, skipped by lookups) but is torn down at the end of the
//   frame, after the late hooks, so nothing earlier in the frame meets a half-destroyed tree;
// - teardown of a tree first disables every component in it, parents first, then tears the
//   components down children first (each object's components in reverse order), then frees
//   the memory children first; every handle to them is empty from then on;
// - a component's routines and delayed calls end with it, including any its OnTeardown starts;
// - teardown hooks may destroy more: the queue is flushed until it stays empty;
// - DestroyImmediate does all of it at once, but never under a running hook of the tree.

#include <algorithm>

#include "engine/core/Assert.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

void Engine::Destroy(SceneObject& object)
{
    if (object.destroyed)
        return;
    for (SceneObject* member : object.Subtree())
        member->destroyed = true;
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
    AddDelayedCall(nullptr, "Destroy", [this, target] {
        if (SceneObject* alive = target.Get())
            Destroy(*alive);
    }, delay, TimeKind::Scaled);
}

void Engine::DestroyImmediate(SceneObject& object)
{
    if (!runningHooks.empty() && IsRunningHooks(object.Subtree()))
    {
        CORE_ASSERT(false, "DestroyImmediate from inside a hook of the object or below it: use Destroy");
        Log::Error("DestroyImmediate of '" + object.Path() +
                   "' from inside its own hooks; it is destroyed at the end of the frame instead");
        Destroy(object);
        return;
    }
    object.destroyed = true;
    TearDownObject(object);
    FreeObject(object);
}

bool Engine::IsRunningHooks(const std::vector<SceneObject*>& objects) const
{
    for (const SceneObject* member : objects)
        for (const auto& component : member->components)
            if (std::find(runningHooks.begin(), runningHooks.end(), component.get()) != runningHooks.end())
                return true;
    return false;
}

void Engine::FlushDestroyQueue()
{
    // Teardown hooks may destroy more; loop until both queues are empty.
    while (!destroyObjects.empty() || !destroyComponents.empty())
    {
        FlushDestroyedComponents();
        FlushDestroyedObjects();
    }
}

void Engine::FlushDestroyedComponents()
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
}

void Engine::FlushDestroyedObjects()
{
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
        std::replace(startBatch.begin(), startBatch.end(), &component, static_cast<Component*>(nullptr));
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
    // Only a scene unloaded from inside a hook gets here with that hook still running.
    std::replace(runningHooks.begin(), runningHooks.end(), &component, static_cast<Component*>(nullptr));
}

void Engine::TearDownObject(SceneObject& object)
{
    // Disable hooks for the whole tree first (parents first), then teardown children first.
    std::vector<SceneObject*> subtree = object.Subtree();
    for (SceneObject* member : subtree)
        member->destroyed = true;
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

} // namespace engine
