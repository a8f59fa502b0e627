/*
 * Opens the exhibition by raising a designer event and stores that in a player preference, which
 * OnCreate reads back.
 */
#include "game/gameplay/ExhibitionDoor.h"

#include "engine/store/Preferences.h"

namespace Velloran {

void ExhibitionDoor::OnCreate()
{
    _isOpen = engine::Preferences::GetInt(IsExhibitionDoorOpenKey, 0);
    // Replays the whole opening, so the event's targets run again at every start after the first
    // opening.
    if (_isOpen == 1)
        OpenExhibitionDoor();
}

void ExhibitionDoor::OpenExhibitionDoor()
{
    _isOpen = 1;
    OnOpenExhibitionDoor.Invoke();
    engine::Preferences::SetInt(IsExhibitionDoorOpenKey, 1);
}

void ExhibitionDoor::Describe(engine::TypeBuilder<ExhibitionDoor>& type)
{
    type.Field("OnOpenExhibitionDoor", &ExhibitionDoor::OnOpenExhibitionDoor)
        .Operation("OpenExhibitionDoor", &ExhibitionDoor::OpenExhibitionDoor);
}

} // namespace Velloran
