#pragma once
// Interfaces of services that want to hear from their container: it initialises them once it
// is filled (in binding order) and disposes them when it ends (in reverse binding order).
// Only objects the container made itself get these calls.

namespace engine {

class Initializable
{
public:
    virtual ~Initializable() = default;
    // Runs once every binding of the container exists and every component of its scene was
    // injected, before any of those components' hooks.
    virtual void Initialize() = 0;
};

class Disposable
{
public:
    virtual ~Disposable() = default;
    // Runs once, when the container ends (its scene unloads, or the engine ends).
    virtual void Dispose() = 0;
};

} // namespace engine
