#pragma once
// A door that slides between an opened and a closed local position; the elevator's per-stop
// designer events open and close it around a ride.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tween/TweenDriver.h"

namespace Velloran {

// Filled from a scene file:
//   "openCloseDuration" : seconds per move, linear (0: the move lands at its first frame)
//   "isOpenAtAwake"     : starts at openedPosition rather than closedPosition (false)
//   "openedPosition"    : [x, y, z] local position when open ([0, 0, 0])
//   "closedPosition"    : [x, y, z] local position when closed ([0, 0, 0])
class ElevatorDoor final : public engine::Component
{
public:
    float openCloseDuration = 0.0f;   // seconds
    bool isOpenAtAwake = false;
    engine::Vector3 openedPosition;   // local
    engine::Vector3 closedPosition;   // local

    void OnCreate() override;

    // Designer-event targets: move from wherever the door is.
    void Open();
    void Close();

    static void Describe(engine::TypeBuilder<ElevatorDoor>& type);

private:
    void MoveTo(engine::Vector3 local);

    engine::TweenHandle move;   // the running move; empty once it ended
};

} // namespace Velloran
