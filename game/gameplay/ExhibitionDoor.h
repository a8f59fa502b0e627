#pragma once
// Opens the exhibition once and keeps it open at every later start, through a player preference.

#include "engine/core/Component.h"
#include "engine/scene/DesignerEvent.h"
#include "engine/scene/TypeRegistry.h"

namespace Velloran {

// Filled from a scene file:
//   "OnOpenExhibitionDoor" : designer event raised whenever the door opens, at creation too
//                            when an earlier run opened it ([])
// Player preference "IsExhibitionDoorOpen": 1 once the door was opened (absent: 0).
class ExhibitionDoor final : public engine::Component
{
public:
    static constexpr const char* IsExhibitionDoorOpenKey = "IsExhibitionDoorOpen";

    engine::DesignerEvent OnOpenExhibitionDoor;
    int _isOpen = 0;   // 1 when open; at creation, the stored preference

    void OnCreate() override;

    // Designer-event target: opens the door and remembers it, again on every call.
    void OpenExhibitionDoor();

    static void Describe(engine::TypeBuilder<ExhibitionDoor>& type);
};

} // namespace Velloran
