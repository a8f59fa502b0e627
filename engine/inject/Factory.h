#pragma once
// Factories a container hands out: consumers inject the factory and make objects when they
// need them, with the container supplying what those objects depend on.

#include <functional>
#include <memory>
#include <utility>

#include "engine/core/Handle.h"

namespace engine {

// Makes a new TValue from one TParam; the caller owns what it makes.
template <class TParam, class TValue>
class Factory
{
public:
    using Function = std::function<std::unique_ptr<TValue>(TParam)>;

    explicit Factory(Function make) : make(std::move(make)) {}

    std::unique_ptr<TValue> Create(TParam param) const { return make(std::move(param)); }

private:
    Function make;
};

// Makes a new component on a new scene object under the factory's grouping object, injected
// and with its hooks run; the scene owns it. TValue may be an interface the component implements.
// The handle is empty when the container's scene is gone.
template <class TValue>
class ComponentFactory
{
public:
    using Function = std::function<Handle<TValue>()>;

    explicit ComponentFactory(Function make) : make(std::move(make)) {}

    Handle<TValue> Create() const { return make(); }

private:
    Function make;
};

} // namespace engine
