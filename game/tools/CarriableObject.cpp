/*
 * Gives a carried item back to its pool after a delay, switches its collider and reports when a
 * carrier or a sink has taken it. DisableObject schedules DisableObjectDelayed, which halts the
 * item's tweens and then returns it through the pool component looked up in OnCreate.
 */
#include "game/tools/CarriableObject.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Collider.h"
#include "engine/tween/TweenDriver.h"
#include "game/tools/EzPool.h"

namespace Velloran {

void CarriableObject::OnCreate()
{
    ezPoolObject = GetObject().FindComponent<EzPoolObject>();
}

void CarriableObject::DisableObject(float delay)
{
    // Nothing is switched off yet: the collider, the tweens and the active state stay as they are
    // until the delay has passed.
    Invoke("DisableObjectDelayed", [this] { DisableObjectDelayed(); }, delay);
}

void CarriableObject::DisableObjectDelayed()
{
    // A hand-over flight may land in this very frame; once pooled the item is the next user's.
    if (engine::TweenDriver* tweens = engine::TweenDriver::Find())
        tweens->HaltAllOf(GetTransform());
    // An item without a pool component only has its tweens halted and otherwise stays as it is.
    if (EzPoolObject* handle = ezPoolObject.Get())
        handle->ReturnToPool(true);
}

void CarriableObject::SetColliderActive(bool value)
{
    if (engine::Collider* collider = col.Get())
        collider->SetEnabled(value);
}

void CarriableObject::SetCollider(engine::Collider* collider)
{
    col = engine::Handle<engine::Collider>(collider);
}

engine::Collider* CarriableObject::GetCollider() const
{
    return col.Get();
}

void CarriableObject::ConfirmAddedToCarrier()
{
    if (AddedToCarrier.HasCalls())
        AddedToCarrier.Invoke();
}

void CarriableObject::ConfirmAddedToSink()
{
    if (AddedToSink.HasCalls())
        AddedToSink.Invoke();
}

void CarriableObject::Describe(engine::TypeBuilder<CarriableObject>& type)
{
    type.Field("Id", &CarriableObject::Id)
        .Field("AddedToCarrier", &CarriableObject::AddedToCarrier)
        .Field("AddedToSink", &CarriableObject::AddedToSink)
        .Field("WillShowOffOnTouch", &CarriableObject::WillShowOffOnTouch)
        .Field("col", &CarriableObject::col);
}

} // namespace Velloran
