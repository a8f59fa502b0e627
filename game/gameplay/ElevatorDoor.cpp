/*
 * Slides a door between its two local positions. Open and Close both go through MoveTo, which
 * keeps a single running tween in move.
 */
#include "game/gameplay/ElevatorDoor.h"

#include "engine/tween/Easing.h"

namespace Velloran {

void ElevatorDoor::OnCreate()
{
    // Written directly with no tween, so the door starts at rest in its place.
    GetTransform().SetLocalPosition(isOpenAtAwake ? openedPosition : closedPosition);
}

void ElevatorDoor::Open()
{
    MoveTo(openedPosition);
}

void ElevatorDoor::Close()
{
    MoveTo(closedPosition);
}

void ElevatorDoor::MoveTo(engine::Vector3 local)
{
    // One move at a time: the new one starts from where the old one left the door.
    move.Halt(engine::HaltMode::Here);
    // The duration is fixed, not the speed: a door reversed halfway through a 2 second move takes
    // 2 seconds for the remaining half.
    move = engine::TweenDriver::Current()
               .SlideLocal(GetTransform(), local, openCloseDuration)
               .WithEasing(engine::Easing::Linear);
}

void ElevatorDoor::Describe(engine::TypeBuilder<ElevatorDoor>& type)
{
    type.Field("openCloseDuration", &ElevatorDoor::openCloseDuration)
        .Field("isOpenAtAwake", &ElevatorDoor::isOpenAtAwake)
        .Field("openedPosition", &ElevatorDoor::openedPosition)
        .Field("closedPosition", &ElevatorDoor::closedPosition)
        .Operation("Open", &ElevatorDoor::Open)
        .Operation("Close", &ElevatorDoor::Close);
}

} // namespace Velloran
