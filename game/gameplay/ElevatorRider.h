#pragma once
// What an elevator car calls on the character that steps onto it.

namespace Velloran {

class Elevator;

// The player controller implements this beside being a component, so that a car finds it on
// the body of the collider that entered its trigger (engine::SceneObject::FindComponent).
//
// Design note: the car only needs these two calls and the character's transform, so I kept
// the car from knowing the whole controller; the controller's folder would otherwise be
// needed to build the car, and the car's tests would need every manager the controller
// listens to.
class ElevatorRider
{
public:
    virtual ~ElevatorRider() = default;

    // Called on every entry into the car's trigger, right before a ride may start: listen to
    // the car's StartedElevator and StoppedElevator. Once per car however often it is called,
    // since a character with several colliders enters several times.
    virtual void RegisterElevator(Elevator& elevator) = 0;
    // Called on every exit from the car's trigger: stop listening to that car.
    virtual void UnregisterElevator(Elevator& elevator) = 0;
};

} // namespace Velloran
