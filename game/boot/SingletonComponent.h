#pragma once
// Base of components of which only one may exist: the first instance wins, later ones
// destroy themselves (or their whole object), and Instance makes one on demand.

#include <string>

#include "engine/core/Engine.h"
#include "engine/scene/TypeRegistry.h"

namespace Ombrix::Lite::AntiPattern {

template <class T>
class SingletonComponent : public engine::Component
{
public:
    enum class DestroyStrategy { Component = 0, WholeObject = 1 };

    // The instance, made on demand on a new object "<Full.Type.Name>"; none after the app quit.
    static T* Instance()
    {
        if (T* existing = _instance.Get())
            return existing;
        if (_applicationQuit)
            return nullptr;
        engine::Engine* engine = engine::Engine::Current();
        if (!engine)
            return nullptr;
        engine::SceneObject& object =
            engine->CreateObject("<" + engine::ReadableTypeName(std::type_index(typeid(T))) + ">");
        T& made = object.AttachComponent<T>();   // its creation hook records it
        _instance = engine::Handle<T>(&made);
        if (static_cast<SingletonComponent&>(made).IsPersistent())
            engine->KeepAcrossLoads(object);
        return &made;
    }

    void OnCreate() override
    {
        if (!_instance.Get())
        {
            _instance = engine::Handle<T>(static_cast<T*>(this));
            if (IsPersistent())
                GetEngine().KeepAcrossLoads(GetObject());
            return;
        }
        if (_instance.Get() == static_cast<T*>(this))
            return;
        if (MultipleInstanceDestroyStrategy() == DestroyStrategy::WholeObject)
            GetEngine().Destroy(GetObject());
        else
            GetEngine().Destroy(*this);
    }

    void OnTeardown() override
    {
        if (_instance.Get() == static_cast<T*>(this))
            _instance.Reset();
    }

    void OnAppQuitting() override { _applicationQuit = true; }

protected:
    virtual bool IsPersistent() const { return true; }
    virtual DestroyStrategy MultipleInstanceDestroyStrategy() const { return DestroyStrategy::Component; }

private:
    static inline engine::Handle<T> _instance;
    static inline bool _applicationQuit = false;
};

} // namespace Ombrix::Lite::AntiPattern
