#pragma once
// A loaded scene: owns its objects and keeps the order of its root objects.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"

namespace engine {

class Engine;

class Scene final : public Trackable
{
public:
    Scene(Engine& engine, std::string name, int buildIndex);
    ~Scene() override;

    const std::string& GetName() const { return name; }
    int BuildIndex() const { return buildIndex; }
    Engine& GetEngine() const { return *engine; }
    bool IsLoaded() const { return loaded; }

    // A new object at the root (or under `parent`), active, at the origin. A staged object
    // gets no hooks until Engine::Unstage.
    SceneObject& CreateObject(std::string objectName, Transform* parent = nullptr, bool staged = false);

    const std::vector<SceneObject*>& RootObjects() const { return roots; }
    size_t ObjectCount() const { return objects.size(); }
    // "Root/Child/Grandchild"; the first match in hierarchy order.
    SceneObject* FindObject(std::string_view path) const;

    // First component of type T in hierarchy order (roots in order, each depth-first).
    template <class T>
    T* FindFirstComponent(bool includeInactive = false) const
    {
        for (SceneObject* root : roots)
            if (!root->IsDestroyed())
                if (T* found = root->FindComponentInTree<T>(includeInactive))
                    return found;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindComponents(bool includeInactive = false) const
    {
        std::vector<T*> result;
        for (SceneObject* root : roots)
            if (!root->IsDestroyed())
                root->FindComponentsInTree<T>(result, includeInactive);
        return result;
    }

private:
    friend class Engine;
    friend class SceneObject;
    friend class Transform;

    void AddRoot(SceneObject& object, int index = -1);
    void RemoveRoot(SceneObject& object);
    void Own(std::unique_ptr<SceneObject> object);
    std::unique_ptr<SceneObject> Disown(SceneObject& object);
    // Hands the object and its subtree to another scene; the caller fixes the root lists.
    void MoveSubtreeTo(SceneObject& root, Scene& target);

    Engine* engine;
    std::string name;
    int buildIndex;
    bool loaded = true;
    std::vector<std::unique_ptr<SceneObject>> objects;   // every object, unordered
    std::vector<SceneObject*> roots;                     // root objects, in order
};

} // namespace engine
