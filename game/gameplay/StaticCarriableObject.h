#pragma once
// A pooled stand-in for an item lying in the scene: when the player touches it, a live
// carriable item of its kind takes its place and the stand-in goes back to its pool.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/scene/TypeRegistry.h"

class EzPoolObject;

namespace Velloran {

class PoolManager;

class StaticCarriableObject final : public engine::Component
{
public:
    void OnCreate() override;
    // Only a collider of an object tagged "Player" counts.
    void OnTriggerEntered(engine::Collider& other) override;

    static void Describe(engine::TypeBuilder<StaticCarriableObject>& type);

private:
    // Moves the stand-in out of the world: back to its pool, or switched off when it has none.
    void LeaveWorld();

    int id = 0;                                   // kind of the live item: index into digTreasurePool
    engine::Handle<EzPoolObject> ezPoolObject;    // the stand-in's own pool handle
    engine::Handle<PoolManager> _poolManager;     // injected
};

} // namespace Velloran
