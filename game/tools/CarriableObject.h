#pragma once
// Every carriable item (fossil pieces and the other things the player carries): a pooled object
// with an item kind, whether a carrier holds it, and whether it can be touched.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/scene/DesignerEvent.h"
#include "engine/scene/TypeRegistry.h"

class EzPoolObject;

namespace engine {
class Collider;
}

namespace Velloran {

// States: in its pool (inactive) -> free in the world (active, collider on, not carried) -> in
// pickup flight and stacked (carried) -> handed over (collider off, not carried) -> back in its
// pool after its delay. A copy comes out of its pool with the collider state it was returned
// with, so whoever places an item into the world switches the collider on.
class CarriableObject final : public engine::Component
{
public:
    int Id = 0;                        // item kind = index of its pool in PoolManager::digTreasurePool
    engine::DesignerEvent AddedToCarrier;
    engine::DesignerEvent AddedToSink;
    bool WillShowOffOnTouch = false;   // pickup starts with a show-off flight
    bool IsBeingCarried = false;       // from pickup until a receiver takes the item; not designer data

    void OnCreate() override;

    // Returns the item to its pool, deactivated, `delay` seconds of game time later (a delay of 0:
    // at the next frame). Tweens still running on it end then.
    void DisableObject(float delay);
    // Switches the item's trigger collider on or off (nothing without one).
    void SetColliderActive(bool value);
    void ConfirmAddedToCarrier();
    void ConfirmAddedToSink();

    static void Describe(engine::TypeBuilder<CarriableObject>& type);

    // Wiring made in code (tests, tools).
    void SetCollider(engine::Collider* collider);
    engine::Collider* GetCollider() const;

private:
    void DisableObjectDelayed();

    engine::Handle<engine::Collider> col;        // the item's trigger collider; off while not pickable
    engine::Handle<EzPoolObject> ezPoolObject;   // taken from our own object at creation
};

} // namespace Velloran
