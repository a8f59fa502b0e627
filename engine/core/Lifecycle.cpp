// The lifecycle of components: creation, enabling, the first-frame step and disabling.
//
// Contract:
// - OnCreate runs once, when the component's object is first active in the hierarchy (at once
//   if it already is); OnEnabled follows whenever the component is enabled there, OnDisabled
//   when it stops being so; OnStart runs once, at the next frame's start, before any tick;
// - activation walks parents before children, and each component's hooks see the tree as the
//   hooks before it left it: a hook may add components or children, deactivate or destroy;
// - starts run in run order (execution order, then creation), in batches until none waits;
// - a staged object (being read from data) gets none of these until its tree is unstaged;
// - deactivating an object stops its components' routines; disabling a component does not.

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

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

void Engine::Unstage(SceneObject& root)
{
    for (SceneObject* member : root.Subtree())
        member->staged = false;
    if (root.IsActiveInTree())
        PropagateActivation(root, true);
}

void Engine::RunStarts()
{
    // Starts may enable more components; run until none is waiting.
    while (!startQueue.empty())
    {
        // A member, so a start that tears down a component later in the batch blanks its entry.
        startBatch.swap(startQueue);
        startQueue.clear();
        std::erase(startBatch, nullptr);   // torn down while queued
        std::stable_sort(startBatch.begin(), startBatch.end(),
                         [](const Component* a, const Component* b) { return detail::RunsBefore(*a, *b); });
        for (size_t i = 0; i < startBatch.size(); ++i)
        {
            Component* component = startBatch[i];
            if (!component)
                continue;
            component->startQueued = false;
            // A component disabled before its first frame starts when it is next enabled.
            if (component->destroyed || component->started || !component->enableCalled)
                continue;
            component->started = true;
            CallHook(*component, [](Component& c) { c.OnStart(); });
        }
        startBatch.clear();
    }
}

} // namespace engine
