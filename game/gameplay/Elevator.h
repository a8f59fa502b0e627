#pragma once
// An elevator car that carries the player from one of its stops to the next, in a cycle, each
// time the player steps onto it.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/DesignerEvent.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tween/TweenDriver.h"

namespace Velloran {

class ElevatorRider;

// Sits on the car, beside the trigger collider the player steps into. A collider counts as the
// player when the body it moves with carries an ElevatorRider (the player controller); other
// colliders are ignored.
//
// Filled from a scene file:
//   "duration"                     : seconds per ride (1)
//   "playerPoint"                  : "@Path" of the point on the car the player rides on
//   "stopWiseCustomEventOnStarted" : designer events, entry k raised when a ride leaves stop k ([])
//   "stopWiseCustomEventOnStopped" : designer events, entry k raised when a ride arrives at stop k ([])
//   "currentStop"                  : index of the stop the car starts at (0)
//   "stops"                        : "@Path"s of the stops, visited in order and then from the first ([])
// Both event lists should have an entry per stop; an entry may be empty ([]).
//
// The current stop is not saved: every scene start puts the car at its designer-set stop.
class Elevator final : public engine::Component
{
public:
    // Callbacks ---------------------------------------------------------------------------------------
    engine::Event<> StartedElevator;   // a ride started (after the leaving stop's designer event)
    engine::Event<> StoppedElevator;   // a ride ended (after the arrival stop's designer event)

    // Designer fields ---------------------------------------------------------------------------------
    float duration = 1.0f;                           // seconds per ride
    engine::Handle<engine::SceneObject> playerPoint;  // empty: the car can't carry anyone
    std::vector<engine::DesignerEvent> stopWiseCustomEventOnStarted;   // index = stop left
    std::vector<engine::DesignerEvent> stopWiseCustomEventOnStopped;   // index = stop arrived at
    int currentStop = 0;   // the stop where the car is, or to which it is riding
    std::vector<engine::Handle<engine::SceneObject>> stops;

    // Seconds the player takes to slide most of the way onto the player point.
    static constexpr float PullSeconds = 0.65f;
    // How much of the way onto the point that slide goes.
    static constexpr float PullShare = 0.75f;

    // Lifecycle ---------------------------------------------------------------------------------------
    void OnCreate() override;
    void OnTriggerEntered(engine::Collider& other) override;
    void OnTriggerExited(engine::Collider& other) override;

    // State -------------------------------------------------------------------------------------------
    // A ride runs: from its start until the car has stopped at the next stop.
    bool IsRiding() const { return !ride.IsEmpty(); }
    int StopCount() const { return static_cast<int>(stops.size()); }

    static void Describe(engine::TypeBuilder<Elevator>& type);

private:
    // The character whose body `collider` moves with, or null.
    static ElevatorRider* RiderOf(engine::Collider& collider, engine::SceneObject*& body);
    // The transform of stop `index`, or null when the entry is empty, gone or inside the car.
    engine::Transform* StopTransform(int index) const;
    bool CanRide() const { return !stops.empty() && !playerPoint.IsEmpty(); }
    void ReportBadData() const;

    // A ride, in order: StartRide, then (after `duration`) ReturnRider and StopElevator.
    void StartRide(engine::SceneObject& player);
    void ReturnRider();
    void StopElevator();
    static void RaiseFor(const std::vector<engine::DesignerEvent>& events, int stop);

    engine::SeriesHandle ride;                   // the car's move and the stop; empty between rides
    engine::TweenHandle pull;                    // the player's slide onto the point; may have ended
    engine::Handle<engine::SceneObject> rider;   // the player on the running ride; empty: none
    engine::Handle<engine::SceneObject> riderParent;   // its parent before the ride; empty: the scene root
};

} // namespace Velloran
