#include "game/gameplay/Elevator.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/tween/Easing.h"
#include "game/gameplay/ElevatorRider.h"

namespace Velloran {

void Elevator::OnCreate()
{
    ReportBadData();
    if (stops.empty())
        return;
    // A start index the list can't hold comes back on the nearest stop that exists.
    currentStop = std::clamp(currentStop, 0, StopCount() - 1);

    if (engine::Transform* stop = StopTransform(currentStop))
    {
        GetTransform().SetParent(stop, true);
        GetTransform().SetLocalPosition(engine::Vector3::Zero());
    }
}

void Elevator::ReportBadData() const
{
    const std::string who = "Elevator on '" + GetObject().Path() + "'";
    if (stops.empty())
    {
        engine::Log::Error(who + " has no stops; it never rides");
        return;
    }
    if (playerPoint.IsEmpty())
        engine::Log::Error(who + " has no playerPoint; it never rides");
    if (currentStop < 0 || currentStop >= StopCount())
        engine::Log::Warning(who + ": currentStop " + std::to_string(currentStop) + " is outside stops 0 to " +
                             std::to_string(StopCount() - 1) + "; the car starts at stop " +
                             std::to_string(std::clamp(currentStop, 0, StopCount() - 1)));
    for (int i = 0; i < StopCount(); ++i)
        if (!StopTransform(i))
            engine::Log::Error(who + ": stops[" + std::to_string(i) +
                               "] is empty or inside the car; the car stays where it is for that stop");
    auto reportShort = [&](const std::vector<engine::DesignerEvent>& events, const char* field) {
        if (events.size() < stops.size())
            engine::Log::Warning(who + ": " + field + " has " + std::to_string(events.size()) + " entries for " +
                                 std::to_string(stops.size()) + " stops; the stops without one raise nothing");
    };
    reportShort(stopWiseCustomEventOnStarted, "stopWiseCustomEventOnStarted");
    reportShort(stopWiseCustomEventOnStopped, "stopWiseCustomEventOnStopped");
}

// Entering and leaving -------------------------------------------------------------------------------

ElevatorRider* Elevator::RiderOf(engine::Collider& collider, engine::SceneObject*& body)
{
    engine::RigidBody* attached = collider.OwningBody();
    if (!attached)
        return nullptr;
    body = &attached->GetObject();
    return body->FindComponent<ElevatorRider>();
}

void Elevator::OnTriggerEntered(engine::Collider& other)
{
    engine::SceneObject* body = nullptr;
    ElevatorRider* character = RiderOf(other, body);
    if (!character || !CanRide())
        return;
    engine::Handle<engine::SceneObject> player(body);
    character->RegisterElevator(*this);

    // One ride per step onto the car. An entry while a ride runs (a second collider of the
    // player's body, or one switched on or back inside the trigger on the way) would start a
    // second ride: the stop would advance twice, and the second ride would remember the car's
    // point as the player's parent and hand the player back to it, leaving it stuck on the car.
    if (IsRiding())
        return;
    if (engine::SceneObject* alive = player.Get())
        StartRide(*alive);
}

void Elevator::OnTriggerExited(engine::Collider& other)
{
    engine::SceneObject* body = nullptr;
    if (ElevatorRider* character = RiderOf(other, body))
        character->UnregisterElevator(*this);
}

// A ride ------------------------------------------------------------------------------------------------

void Elevator::StartRide(engine::SceneObject& player)
{
    engine::Handle<engine::SceneObject> playerHandle(&player);

    // Leaving: the stop's designer event first, then the listeners (the player locks its stick).
    RaiseFor(stopWiseCustomEventOnStarted, currentStop);
    if (StartedElevator.HasListeners())
        StartedElevator.Invoke();

    engine::TweenDriver& tweens = engine::TweenDriver::Current();
    // Either may have been destroyed by a listener; the car rides all the same.
    engine::SceneObject* carried = playerHandle.Get();
    engine::SceneObject* point = playerPoint.Get();
    if (carried && point)
    {
        engine::Transform& body = carried->GetTransform();
        engine::Transform& onto = point->GetTransform();
        rider = playerHandle;
        engine::Transform* parent = body.Parent();
        riderParent = parent ? engine::Handle<engine::SceneObject>(&parent->GetObject()) : nullptr;
        body.SetParent(&onto, true);
        // From where the player stands, now relative to the point, most of the way to the
        // point's own local position: onto the point when the point sits at its parent's origin.
        engine::Vector3 from = body.LocalPosition();
        pull = tweens.SlideLocal(body, from + (onto.LocalPosition() - from) * PullShare, PullSeconds);
    }

    // The next stop is chosen at once, at the start of the ride.
    currentStop = currentStop + 1 >= StopCount() ? 0 : currentStop + 1;
    engine::Transform* next = StopTransform(currentStop);
    engine::Vector3 to = next ? next->Position() : GetTransform().Position();

    ride = tweens.Series(this);
    ride.Next(tweens.Slide(GetTransform(), to, duration).WithEasing(engine::Easing::Linear)).NextCall([this] {
        ride = {};
        ReturnRider();
        StopElevator();
    });
}

void Elevator::ReturnRider()
{
    engine::SceneObject* player = rider.Get();
    rider.Reset();
    if (!player)
        return;
    // A ride shorter than the pull would leave the pull writing local positions meant for the
    // point into the player's old parent, throwing the player off wherever those numbers land.
    pull.Halt(engine::HaltMode::AtEnd);
    engine::SceneObject* parent = riderParent.Get();
    riderParent.Reset();
    player->GetTransform().SetParent(parent ? &parent->GetTransform() : nullptr, true);
}

void Elevator::StopElevator()
{
    if (engine::Transform* stop = StopTransform(currentStop))
        GetTransform().SetParent(stop, true);
    // Arriving: the stop's designer event first, then the listeners (the player unlocks).
    RaiseFor(stopWiseCustomEventOnStopped, currentStop);
    if (StoppedElevator.HasListeners())
        StoppedElevator.Invoke();
}

void Elevator::RaiseFor(const std::vector<engine::DesignerEvent>& events, int stop)
{
    if (stop >= 0 && stop < static_cast<int>(events.size()))
        events[static_cast<size_t>(stop)].Invoke();
}

engine::Transform* Elevator::StopTransform(int index) const
{
    if (index < 0 || index >= StopCount())
        return nullptr;
    engine::SceneObject* stop = stops[static_cast<size_t>(index)].Get();
    if (!stop)
        return nullptr;
    engine::Transform& transform = stop->GetTransform();
    // The car can't hang under itself.
    if (transform.IsChildOf(GetTransform()))
        return nullptr;
    return &transform;
}

void Elevator::Describe(engine::TypeBuilder<Elevator>& type)
{
    type.Field("duration", &Elevator::duration)
        .Field("playerPoint", &Elevator::playerPoint)
        .Field("stopWiseCustomEventOnStarted", &Elevator::stopWiseCustomEventOnStarted)
        .Field("stopWiseCustomEventOnStopped", &Elevator::stopWiseCustomEventOnStopped)
        .Field("currentStop", &Elevator::currentStop)
        .Field("stops", &Elevator::stops);
}

} // namespace Velloran
