/*
 * Takes an item over from its carrier by changing the item's flags and then telling the designer
 * event, and keeps the landing point as an offset.
 */
#include "game/gameplay/CarriableObjectSink.h"

#include "engine/core/Transform.h"
#include "game/tools/CarriableObject.h"

namespace Velloran {

void CarriableObjectSink::ReceiveObject(CarriableObject& receivedObject, float /*delay*/)
{
    // Both changes come before the event, so its listeners find the item already released.
    receivedObject.SetColliderActive(false);
    receivedObject.IsBeingCarried = false;
    if (ReceivedCarriableObject.HasCalls())
        ReceivedCarriableObject.Invoke();
}

void CarriableObjectSink::SetObjectReceivePosition(engine::Vector3 worldPosition)
{
    // A plain subtraction: a sink at (10, 0, 5) and a point at (11, 2, 5) store (1, 2, 0).
    _objectReceiveLocalPosition = worldPosition - GetTransform().Position();
}

void CarriableObjectSink::Describe(engine::TypeBuilder<CarriableObjectSink>& type)
{
    type.Field("ReceivedCarriableObject", &CarriableObjectSink::ReceivedCarriableObject)
        .Field("InputId", &CarriableObjectSink::InputId)
        .Field("IsAtMaximumCapacity", &CarriableObjectSink::IsAtMaximumCapacity)
        .Operation("SetLimitReached", &CarriableObjectSink::SetLimitReached);
}

} // namespace Velloran
