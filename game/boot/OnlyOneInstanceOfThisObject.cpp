/*
 * Keeps one scene object per name: the first is recorded in a static map, and a later namesake has
 * its whole object destroyed, not just this component.
 */
#include "game/boot/OnlyOneInstanceOfThisObject.h"

namespace Ombrix::Lite::AntiPattern {

std::map<std::string, engine::Handle<engine::SceneObject>>& OnlyOneInstanceOfThisObject::SavedInstances()
{
    static std::map<std::string, engine::Handle<engine::SceneObject>> saved;
    return saved;
}

void OnlyOneInstanceOfThisObject::OnCreate()
{
    auto& saved = SavedInstances();
    auto it = saved.find(GetObject().GetName());
    // An empty handle no longer holds the name, so the newcomer replaces it below.
    if (it != saved.end() && !it->second.IsEmpty() && it->second.Get() != &GetObject())
    {
        GetEngine().Destroy(GetObject());
        return;
    }
    saved[GetObject().GetName()] = engine::Handle<engine::SceneObject>(&GetObject());
}

} // namespace Ombrix::Lite::AntiPattern
