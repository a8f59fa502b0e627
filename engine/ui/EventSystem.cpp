#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiRect.h"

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
UiGraphic* AsUiGraphic(Component& component)
{
    static std::vector<std::pair<const ComponentTypeInfo*, bool>> known;
    const ComponentTypeInfo* type = &component.TypeInfo();
    for (const auto& [seen, isGraphic] : known)
        if (seen == type)
            return isGraphic ? static_cast<UiGraphic*>(&component) : nullptr;
    UiGraphic* graphic = dynamic_cast<UiGraphic*>(&component);
    known.emplace_back(type, graphic != nullptr);
    return graphic;
}

// The first canvas on each branch below `object`, in hierarchy order: the root canvases. A
// disabled one still hides what is under it, so the search stops there too.
void CollectRootCanvases(SceneObject& object, std::vector<Canvas*>& roots)
{
    if (!object.IsSelfActive())
        return;
    for (const auto& component : object.Components())
    {
        if (!component->IsDestroyed() && &component->TypeInfo() == &TypeInfoOf<Canvas>())
        {
            if (component->IsEnabledInTree())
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
    int drawOrder = 0;
    int depth = 0;
    std::vector<UiHit>* results = nullptr;

    // Depth-first in draw order; `blocks` is false below a group that lets raycasts through.
    // Canvas, UiGroup and UiRect are final, so their type descriptions identify
    // them without a cast.
    void Visit(SceneObject& object, bool blocks, bool isRoot)
    {
        if (!object.IsSelfActive())
            return;   // the walk only comes down through active parents
        UiRect* rect = nullptr;
        for (const auto& component : object.Components())
        {
            if (component->IsDestroyed())
                continue;
            const ComponentTypeInfo* type = &component->TypeInfo();
            if (type == &TypeInfoOf<Canvas>() && !isRoot && !component->IsEnabled())
                return;   // a disabled canvas hides its whole branch
            if (type == &TypeInfoOf<UiGroup>() && component->IsEnabled() &&
                !static_cast<const UiGroup&>(*component).hittable)
                blocks = false;
            if (type == &TypeInfoOf<UiRect>() && !rect)
                rect = static_cast<UiRect*>(component.get());
        }
        for (const auto& component : object.Components())
        {
            if (component->IsDestroyed() || !component->IsEnabledInTree())
                continue;
            UiGraphic* graphic = AsUiGraphic(*component);
            if (!graphic)
                continue;
            ++depth;
            if (blocks && graphic->hittable && rect && rect->ContainsScreenPoint(point))
                results->push_back({Handle<SceneObject>(&object), Handle<UiGraphic>(graphic), drawOrder, depth});
        }
        for (Transform* child : object.GetTransform().Children())
            Visit(child->GetObject(), blocks, false);
    }
};

} // namespace

PointerQuery::PointerQuery(EventSystem* system) : eventSystem(system) {}

EventSystem* PointerQuery::GetEventSystem() const
{
    return eventSystem.Get();
}

EventSystem* EventSystem::Current()
{
    auto& systems = EnabledSystems();
    std::erase_if(systems, [](const Handle<EventSystem>& system) { return system.IsEmpty(); });
    return systems.empty() ? nullptr : systems.front().Get();
}

void EventSystem::OnEnabled()
{
    EnabledSystems().push_back(Handle<EventSystem>(this));
}

void EventSystem::OnDisabled()
{
    auto& systems = EnabledSystems();
    std::erase_if(systems,
                  [this](const Handle<EventSystem>& system) { return system.IsEmpty() || system.Get() == this; });
}

void EventSystem::Raycast(const PointerQuery& pointer, std::vector<UiHit>& results) const
{
    CollectHits(pointer.position, results);
}

std::vector<UiHit> EventSystem::Raycast(Vector2 screenPoint) const
{
    std::vector<UiHit> results;
    CollectHits(screenPoint, results);
    return results;
}

void EventSystem::CollectHits(Vector2 screenPoint, std::vector<UiHit>& results) const
{
    results.clear();

    // Root canvases in draw order: by sorting order, ties in scene and hierarchy order.
    std::vector<Canvas*> roots;
    for (const auto& scene : GetEngine().Scenes())
        for (SceneObject* object : scene->RootObjects())
            if (!object->IsDestroyed())
                CollectRootCanvases(*object, roots);
    std::stable_sort(roots.begin(), roots.end(),
                     [](const Canvas* a, const Canvas* b) { return a->drawOrder < b->drawOrder; });

    RaycastWalk walk;
    walk.point = screenPoint;
    walk.results = &results;
    for (Canvas* canvas : roots)
    {
        walk.drawOrder = canvas->drawOrder;
        SceneObject& object = canvas->GetObject();
        // Groups above the canvas count too; the walk looks at the canvas's own object itself.
        SceneObject* parent = object.Parent();
        walk.Visit(object, parent ? UiGroup::AllowsRaycasts(*parent) : true, true);
    }
    // Collected back to front, as drawn.
    std::reverse(results.begin(), results.end());
}

Button* EventSystem::ButtonAt(Vector2 screenPoint) const
{
    std::vector<UiHit> hits = Raycast(screenPoint);
    if (hits.empty())
        return nullptr;
    for (SceneObject* at = hits.front().object.Get(); at; at = at->Parent())
        for (Button* button : at->FindComponentsHere<Button>())
            if (button->IsEnabledInTree())
                return button;
    return nullptr;
}

Button* EventSystem::ClickAt(Vector2 screenPoint)
{
    Button* button = ButtonAt(screenPoint);
    if (!button)
        return nullptr;
    Handle<Button> target(button);
    button->Click();
    return target.Get();   // null if the press unloaded its scene
}

} // namespace engine
