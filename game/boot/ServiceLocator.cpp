/*
 * Removes entries whose objects are gone and keeps the list of indestructible objects free of
 * duplicates. Both lists are pruned on use, not when an object dies.
 */
#include "game/boot/ServiceLocator.h"

#include <algorithm>

namespace Ombrix::Lite::AntiPattern {

ServiceLocator& ServiceLocator::Instance()
{
    static ServiceLocator instance;
    return instance;
}

void ServiceLocator::Prune()
{
    // Untracked services have an empty owner from the start, so without the tracked test they
    // would all be erased here.
    std::erase_if(_registeredServices, [](const auto& item) { return item.second.tracked && item.second.owner.IsEmpty(); });
    std::erase_if(_indestructibleInstances, [](const auto& handle) { return handle.IsEmpty(); });
}

void ServiceLocator::AddToIndestructible(engine::SceneObject& object)
{
    Prune();
    if (std::find(_indestructibleInstances.begin(), _indestructibleInstances.end(), &object) ==
        _indestructibleInstances.end())
        _indestructibleInstances.emplace_back(&object);
}

void ServiceLocator::RemoveFromNonDestroyable(engine::SceneObject& object)
{
    // Dead handles are dropped on the same pass.
    std::erase_if(_indestructibleInstances, [&](const auto& handle) { return handle.Get() == &object || handle.IsEmpty(); });
}

size_t ServiceLocator::IndestructibleCount()
{
    Prune();
    return _indestructibleInstances.size();
}

void ServiceLocator::Clear()
{
    _registeredServices.clear();
    _indestructibleInstances.clear();
}

} // namespace Ombrix::Lite::AntiPattern
