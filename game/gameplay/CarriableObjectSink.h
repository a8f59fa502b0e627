#pragma once
// A trigger area that takes carried items of one kind, one by one, from the player's carrier;
// every item taken raises a designer event (a skeleton pedestal reveals its next bones on it).

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/scene/DesignerEvent.h"
#include "engine/scene/TypeRegistry.h"
#include "game/gameplay/IPedestalSink.h"

namespace Velloran {

class CarriableObject;

// Sits on the object of the sink's trigger collider. Open or full: a full sink receives nothing
// until SetLimitReached(false) opens it again. Neither the flag set in play nor the receive
// point is stored; both start from the scene's values at every load.
class CarriableObjectSink final : public engine::Component, public IPedestalSink
{
public:
    // Designer fields --------------------------------------------------------------------------
    engine::DesignerEvent ReceivedCarriableObject;   // raised for every item received
    int InputId = 0;                                 // the item kind this sink accepts
    bool IsAtMaximumCapacity = false;                // full: the carrier sends nothing

    // Receiving ----------------------------------------------------------------------------------
    // Takes `receivedObject` over from a carrier: switches its collider off, clears its
    // IsBeingCarried and raises ReceivedCarriableObject, all at once. The caller flies the item
    // in. `delay` has no effect.
    void ReceiveObject(CarriableObject& receivedObject, float delay);

    // Receive point ------------------------------------------------------------------------------
    // Stores `worldPosition` minus the sink's world position as the point where items land.
    void SetObjectReceivePosition(engine::Vector3 worldPosition) override;
    // That offset, used by the carrier as a local position under the sink; the two agree only
    // while the sink's object has no rotation and unit scale. (0, 0, 0) until first set.
    engine::Vector3 GetObjectReceivePosition() const { return _objectReceiveLocalPosition; }

    // Full flag ----------------------------------------------------------------------------------
    // A designer-event target (skeleton completed, skeleton sold).
    void SetLimitReached(bool value) override { IsAtMaximumCapacity = value; }

    static void Describe(engine::TypeBuilder<CarriableObjectSink>& type);

private:
    engine::Vector3 _objectReceiveLocalPosition;   // offset from the sink's own origin
};

} // namespace Velloran
