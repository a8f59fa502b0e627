/*
 * Keeps a scene's two lists in step: one owns the objects in no fixed order, the other points at
 * the parentless ones in order. Creation fills both, while a move between scenes changes ownership
 * only. Each object records its index in the owning list, so it can be taken out without a search.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

Scene::Scene(Engine& engine, std::string name, int buildIndex)
    : engine(&engine), name(std::move(name)), buildIndex(buildIndex)
{
}

Scene::~Scene()
{
    // The engine tears down and frees the objects before the scene goes (UnloadScene); what
    // is left here only needs its memory back.
    roots.clear();
    objects.clear();
}

SceneObject& Scene::CreateObject(std::string objectName, Transform* parent, bool staged)
{
    auto owned = std::make_unique<SceneObject>(*this, std::move(objectName));
    SceneObject& object = *owned;
    object.staged = staged || (parent && parent->GetObject().IsStaged());
    // A parent's scene wins over this one, so a child is owned by the same scene as its parent.
    Scene* home = parent ? &parent->GetObject().GetScene() : this;
    home->Own(std::move(owned));
    if (parent)
    {
        object.transform.parent = parent;
        parent->children.push_back(&object.transform);
    }
    else
    {
        home->roots.push_back(&object);
    }
    return object;
}

SceneObject* Scene::FindObject(std::string_view path) const
{
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    for (SceneObject* root : roots)
    {
        if (root->IsDestroyed() || root->GetName() != rootName)
            continue;
        if (slash == std::string_view::npos)
            return root;
        // A miss below this root doesn't end the search, as a later root may share the name.
        if (Transform* found = root->GetTransform().Find(path.substr(slash + 1)))
            return &found->GetObject();
    }
    return nullptr;
}

void Scene::AddRoot(SceneObject& object, int index)
{
    if (index < 0 || index > static_cast<int>(roots.size()))
        roots.push_back(&object);
    else
        roots.insert(roots.begin() + index, &object);
}

void Scene::RemoveRoot(SceneObject& object)
{
    std::erase(roots, &object);
}

void Scene::Own(std::unique_ptr<SceneObject> object)
{
    object->scene = this;
    object->slot = objects.size();
    objects.push_back(std::move(object));
}

std::unique_ptr<SceneObject> Scene::Disown(SceneObject& object)
{
    size_t slot = object.slot;
    std::unique_ptr<SceneObject> owned = std::move(objects[slot]);
    // The last object fills the gap: taking slot 1 from A, B, C, D leaves A, D, C, and D's slot
    // becomes 1. When the object is itself last, its entry is already null and must not be
    // dereferenced here.
    if (slot + 1 != objects.size())
    {
        objects[slot] = std::move(objects.back());
        objects[slot]->slot = slot;
    }
    objects.pop_back();
    return owned;
}

void Scene::MoveSubtreeTo(SceneObject& root, Scene& target)
{
    if (&target == this)
        return;
    for (SceneObject* member : root.Subtree())
        target.Own(Disown(*member));
}

} // namespace engine
