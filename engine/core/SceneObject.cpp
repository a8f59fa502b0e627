/*
 * Objects form a tree through their transforms: paths and the active state are worked out by
 * walking up the parents, subtrees by walking down the children. Nothing caches the active state,
 * so each query reflects the current flags. Hooks are left to the engine, reached through the
 * owning scene.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace engine {

SceneObject::SceneObject(Scene& scene, std::string name) : scene(&scene), name(std::move(name)) {}

SceneObject::~SceneObject()
{
    // Handles go empty before the components' memory goes.
    ReleaseHandles();
    // All handles are released before the first component is freed, so no component's destructor
    // runs while a sibling's are still to be released.
    for (auto& component : components)
        component->ReleaseHandles();
}

Engine& SceneObject::GetEngine() const
{
    return scene->GetEngine();
}

SceneObject* SceneObject::Parent() const
{
    return transform.Parent() ? &transform.Parent()->GetObject() : nullptr;
}

std::string SceneObject::Path() const
{
    std::string path = name;
    for (const SceneObject* at = Parent(); at; at = at->Parent())
        path = at->GetName() + "/" + path;
    return path;
}

bool SceneObject::IsActiveInTree() const
{
    for (const SceneObject* at = this; at; at = at->Parent())
        if (!at->activeSelf)
            return false;
    return true;
}

void SceneObject::SetSelfActive(bool value)
{
    if (activeSelf == value || destroyed)
        return;
    // Compared before and after the flip: under an inactive parent both are false, so only the
    // flag changes.
    bool wasActive = IsActiveInTree();
    activeSelf = value;
    bool nowActive = IsActiveInTree();
    if (wasActive != nowActive && !staged)
        GetEngine().PropagateActivation(*this, nowActive);
}

Component& SceneObject::AttachComponent(std::unique_ptr<Component> component, const ComponentTypeInfo& info)
{
    Component& ref = *component;
    Attach(std::move(component), info);
    return ref;
}

void SceneObject::Attach(std::unique_ptr<Component> component, const ComponentTypeInfo& info)
{
    Component& ref = *component;
    // Owner and type are set and the component stored before the engine receives it.
    ref.object = this;
    ref.typeInfo = &info;
    components.push_back(std::move(component));
    GetEngine().Attach(ref);
}

std::vector<SceneObject*> SceneObject::Subtree()
{
    // Grows while it is walked: each member appends its children.
    std::vector<SceneObject*> subtree{this};
    // Walked by index because push_back may reallocate and invalidate iterators. If A has children
    // B and C, and B has D, the result is A, B, C, D.
    for (size_t i = 0; i < subtree.size(); ++i)
        for (Transform* child : subtree[i]->GetTransform().Children())
            subtree.push_back(&child->GetObject());
    return subtree;
}

} // namespace engine
