#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

// Enabled event systems, oldest first.
std::vector<Handle<EventSystem>>& EnabledSystems()
{
    static std::vector<Handle<EventSystem>> systems;
    return systems;
}

// The component as a graphic, or null. Whether a type is a graphic is found by a cast once per
// type and remembered: a cast per component per raycast costs more than the hit tests.
Graphic* AsGraphic(Component& component)
{
    static std::vector<std::pair<const ComponentTypeInfo*, bool>> known;
    const ComponentTypeInfo* type = &component.TypeInfo();
    for (const auto& [seen, isGraphic] : known)
        if (seen == type)
            return isGraphic ? static_cast<Graphic*>(&component) : nullptr;
    Graphic* graphic = dynamic_cast<Graphic*>(&component);
    known.emplace_back(type, graphic != nullptr);
    return graphic;
}

// The first canvas on each branch below `object`, in hierarchy order: the root canvases. A
// disabled one still hides what is under it, so the search stops there too.
void CollectRootCanvases(SceneObject& object, std::vector<Canvas*>& roots)
{
    if (!object.ActiveSelf())
        return;
    for (const auto& component : object.Components())
    {
        if (!component->IsDestroyed() && &component->TypeInfo() == &TypeInfoOf<Canvas>())
        {
            if (component->IsActiveAndEnabled())
                roots.push_back(static_cast<Canvas*>(component.get()));
            return;
        }
    }
    for (Transform* child : object.GetTransform().Children())
        CollectRootCanvases(child->GetObject(), roots);
}

struct RaycastWalk
{
    Vector2 point;
    int sortingOrder = 0;
    int depth = 0;
    std::vector<RaycastResult>* results = nullptr;

    // Depth-first in draw order; `blocks` is false below a group that lets raycasts through.
    // Canvas, CanvasGroup and RectTransform are final, so their type descriptions identify
    // them without a cast.
    void Visit(SceneObject& object, bool blocks, bool isRoot)
    {
        if (!object.ActiveSelf())
            return;   // the walk only comes down through active parents
        RectTransform* rect = nullptr;
        for (const auto& component : object.Components())
        {
            if (component->IsDestroyed())
                continue;
            const ComponentTypeInfo* type = &component->TypeInfo();
            if (type == &TypeInfoOf<Canvas>() && !isRoot && !component->IsEnabled())
                return;   // a disabled canvas hides its whole branch
            if (type == &TypeInfoOf<CanvasGroup>() && component->IsEnabled() &&
                !static_cast<const CanvasGroup&>(*component).blocksRaycasts)
                blocks = false;
            if (type == &TypeInfoOf<RectTransform>() && !rect)
                rect = static_cast<RectTransform*>(component.get());
        }
        for (const auto& component : object.Components())
        {
            if (component->IsDestroyed() || !component->IsActiveAndEnabled())
                continue;
            Graphic* graphic = AsGraphic(*component);
            if (!graphic)
                continue;
            ++depth;
            if (blocks && graphic->raycastTarget && rect && rect->ContainsScreenPoint(point))
                results->push_back({Handle<SceneObject>(&object), Handle<Graphic>(graphic), sortingOrder, depth});
        }
        for (Transform* child : object.GetTransform().Children())
            Visit(child->GetObject(), blocks, false);
    }
};

} // namespace

PointerEventData::PointerEventData(EventSystem* system) : eventSystem(system) {}

EventSystem* PointerEventData::GetEventSystem() const
{
    return eventSystem.Get();
}

EventSystem* EventSystem::Current()
{
    auto& systems = EnabledSystems();
    std::erase_if(systems, [](const Handle<EventSystem>& system) { return system.IsEmpty(); });
    return systems.empty() ? nullptr : systems.front().Get();
}

void EventSystem::OnEnable()
{
    EnabledSystems().push_back(Handle<EventSystem>(this));
}

void EventSystem::OnDisable()
{
    auto& systems = EnabledSystems();
    std::erase_if(systems,
                  [this](const Handle<EventSystem>& system) { return system.IsEmpty() || system.Get() == this; });
}

void EventSystem::RaycastAll(const PointerEventData& pointer, std::vector<RaycastResult>& results) const
{
    Raycast(pointer.position, results);
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPoint) const
{
    std::vector<RaycastResult> results;
    Raycast(screenPoint, results);
    return results;
}

void EventSystem::Raycast(Vector2 screenPoint, std::vector<RaycastResult>& results) const
{
    results.clear();

    // Root canvases in draw order: by sorting order, ties in scene and hierarchy order.
    std::vector<Canvas*> roots;
    for (const auto& scene : GetEngine().Scenes())
        for (SceneObject* object : scene->RootObjects())
            if (!object->IsDestroyed())
                CollectRootCanvases(*object, roots);
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });

    RaycastWalk walk;
    walk.point = screenPoint;
    walk.results = &results;
    for (Canvas* canvas : roots)
    {
        walk.sortingOrder = canvas->sortingOrder;
        SceneObject& object = canvas->GetObject();
        // Groups above the canvas count too; the walk looks at the canvas's own object itself.
        SceneObject* parent = object.Parent();
        walk.Visit(object, parent ? CanvasGroup::AllowsRaycasts(*parent) : true, true);
    }
    // Collected back to front, as drawn.
    std::reverse(results.begin(), results.end());
}

Button* EventSystem::ClickAt(Vector2 screenPoint)
{
    std::vector<RaycastResult> hits = RaycastAll(screenPoint);
    if (hits.empty())
        return nullptr;
    for (SceneObject* at = hits.front().object.Get(); at; at = at->Parent())
        for (Button* button : at->GetComponents<Button>())
            if (button->IsActiveAndEnabled())
            {
                Handle<Button> target(button);
                button->Click();
                return target.Get();   // null if the press unloaded its scene
            }
    return nullptr;
}

} // namespace engine
