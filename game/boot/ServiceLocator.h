#pragma once
// A process-wide registry of services by type, for code outside the injection container.

#include <map>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/TypeRegistry.h"

namespace Ombrix::Lite::AntiPattern {

class ServiceLocator
{
public:
    static ServiceLocator& Instance();

    // Keeps the first service registered under T; a second registration is a warning.
    // A service that is an engine object (component, asset...) is dropped when it is
    // destroyed, so the registry never hands out a dead object. That holds whatever T is, an
    // interface the object implements included, as long as T has a virtual function (every
    // interface does): the object is found from T by its dynamic type.
    template <class T>
    void RegisterService(T* service)
    {
        Prune();
        std::type_index type(typeid(T));
        if (_registeredServices.contains(type))
        {
            engine::Log::Warning("Service of type " + engine::ReadableTypeName(type) + " already registered!");
            return;
        }
        Entry entry;
        entry.service = service;
        if constexpr (std::is_polymorphic_v<T>)
        {
            if (const auto* object = dynamic_cast<const engine::Trackable*>(service))
            {
                entry.owner = engine::Handle<const engine::Trackable>(object);
                entry.tracked = true;
            }
        }
        _registeredServices[type] = std::move(entry);
    }

    // The service registered under T, or false (with a warning) and `service` set to none.
    template <class T>
    bool TryGetService(T*& service)
    {
        Prune();
        std::type_index type(typeid(T));
        auto it = _registeredServices.find(type);
        if (it == _registeredServices.end())
        {
            engine::Log::Warning("Service of type " + engine::ReadableTypeName(type) + " not found!");
            service = nullptr;
            return false;
        }
        service = static_cast<T*>(it->second.service);
        return true;
    }

    void AddToIndestructible(engine::SceneObject& object);
    void RemoveFromNonDestroyable(engine::SceneObject& object);
    size_t IndestructibleCount();

    // Forgets everything (a new run in the same process: tests).
    void Clear();

private:
    struct Entry
    {
        void* service = nullptr;
        engine::Handle<const engine::Trackable> owner;
        bool tracked = false;
    };

    void Prune();

    std::map<std::type_index, Entry> _registeredServices;
    std::vector<engine::Handle<engine::SceneObject>> _indestructibleInstances;
};

} // namespace Ombrix::Lite::AntiPattern
