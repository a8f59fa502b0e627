// Application state: pause, focus and quit, told to every active and enabled component and
// then to the engine's own listeners.
//
// Contract:
// - each notice reaches the components that are active and enabled when it is raised (in no
//   set order); one freed before its turn (DestroyImmediate, a scene unload) is skipped;
// - quitting is raised once; RunFor and the player loop stop after the frame that raised it.

#include "engine/core/Engine.h"

namespace engine {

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

} // namespace engine
