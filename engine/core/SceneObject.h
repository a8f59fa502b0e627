#pragma once
// A named object in a scene: tag, active flag, transform, children and components.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

namespace engine {

class Engine;
class Scene;

class SceneObject final : public Trackable
{
public:
    SceneObject(Scene& scene, std::string name);
    ~SceneObject() override;

    const std::string& GetName() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    const std::string& GetTag() const { return tag; }
    void SetTag(std::string value) { tag = std::move(value); }
    bool HasTag(std::string_view value) const { return tag == value; }
    int GetLayer() const { return layer; }
    void SetLayer(int value) { layer = value; }

    Transform& GetTransform() { return transform; }
    const Transform& GetTransform() const { return transform; }
    Scene& GetScene() const { return *scene; }
    Engine& GetEngine() const;
    SceneObject* Parent() const;
    // Path from the scene root: "Museum/Stall_A".
    std::string Path() const;

    // Activation -----------------------------------------------------------------------------
    bool IsSelfActive() const { return activeSelf; }
    bool IsActiveInTree() const;
    // Runs the enable/disable (and first-time creation) hooks of everything whose
    // active-in-hierarchy state changes, parents before children.
    void SetSelfActive(bool value);
    bool IsDestroyed() const { return destroyed; }

    // Components ----------------------------------------------------------------------------
    template <class T, class... A>
    T& AttachComponent(A&&... args)
    {
        auto component = std::make_unique<T>(std::forward<A>(args)...);
        T& ref = *component;
        Attach(std::move(component), TypeInfoOf<T>());
        return ref;
    }
    // Attaches a component made elsewhere (the registry's factories).
    Component& AttachComponent(std::unique_ptr<Component> component, const ComponentTypeInfo& info);

    template <class T>
    T* FindComponent() const
    {
        for (const auto& component : components)
            if (!component->IsDestroyed())
                if (T* match = dynamic_cast<T*>(component.get()))
                    return match;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindComponentsHere() const
    {
        std::vector<T*> result;
        for (const auto& component : components)
            if (!component->IsDestroyed())
                if (T* match = dynamic_cast<T*>(component.get()))
                    result.push_back(match);
        return result;
    }
    // This object first, then its children depth-first in order.
    template <class T>
    T* FindComponentInTree(bool includeInactive = false) const
    {
        if (!includeInactive && !IsActiveInTree())
            return nullptr;
        if (T* own = FindComponent<T>())
            return own;
        for (Transform* child : transform.Children())
            if (T* found = child->GetObject().FindComponentInTree<T>(includeInactive))
                return found;
        return nullptr;
    }
    template <class T>
    void FindComponentsInTree(std::vector<T*>& out, bool includeInactive = false) const
    {
        if (!includeInactive && !IsActiveInTree())
            return;
        for (T* own : FindComponentsHere<T>())
            out.push_back(own);
        for (Transform* child : transform.Children())
            child->GetObject().FindComponentsInTree<T>(out, includeInactive);
    }
    // This object first, then its parents upward.
    template <class T>
    T* FindComponentUpward(bool includeInactive = false) const
    {
        for (const SceneObject* at = this; at; at = at->Parent())
            if (includeInactive || at->IsActiveInTree())
                if (T* found = at->FindComponent<T>())
                    return found;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    // Creation from data ------------------------------------------------------------------------
    // A staged object gets no hooks until the whole tree it belongs to is unstaged, so readers
    // can fill fields (and the container inject them) before any component runs.
    bool IsStaged() const { return staged; }

private:
    friend class Engine;
    friend class Scene;
    friend class Transform;

    void Attach(std::unique_ptr<Component> component, const ComponentTypeInfo& info);
    // This object and everything below it, parents before children, level by level: the one
    // walk the engine uses to mark, move or tear down a tree.
    std::vector<SceneObject*> Subtree();

    Scene* scene;
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;
    bool activeSelf = true;
    bool staged = false;
    bool destroyed = false;        // queued for destruction or gone
    bool keptAcrossLoads = false;
    bool detachedRoot = false;     // already taken out of its scene's root list
    size_t slot = 0;               // index in the scene's object list
    Transform transform{*this};
    std::vector<std::unique_ptr<Component>> components;
};

} // namespace engine
