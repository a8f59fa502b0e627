#pragma once
// Finding a scene's objects and components by path in tests: what is missing is an error that
// names the path, so a fixture's lookup never hands back a null.

#include <stdexcept>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace testing_support {

inline engine::SceneObject& ObjectAt(engine::Scene* scene, const std::string& path)
{
    engine::SceneObject* object = scene ? scene->FindObject(path) : nullptr;
    if (!object)
        throw std::runtime_error("no object " + path);
    return *object;
}

template <class T>
T& ComponentAt(engine::Scene* scene, const std::string& path)
{
    T* component = ObjectAt(scene, path).FindComponent<T>();
    if (!component)
        throw std::runtime_error("no such component on " + path);
    return *component;
}

} // namespace testing_support
