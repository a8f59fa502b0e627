#pragma once
// An interface button: listeners in code and in designer data, run when it is pressed.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/scene/DesignerEvent.h"
#include "engine/scene/TypeRegistry.h"

namespace engine {

// The area a press lands on is the graphics of the button's object and its children; a press
// on them is passed to the nearest enabled button above (EventSystem::ButtonAt). The pointer
// presses buttons through PointerClicks.
//
// Filled from a scene file:
//   "interactable" : presses count (true)
//   "onClick"      : designer event raised by each counted press ([])
class Button final : public Component
{
public:
    bool interactable = true;
    // Code listeners; they run after the designer's calls of `onClick`.
    Event<> Clicked;
    DesignerEvent onClick;

    // Its own flag, and no enabled interface group on its object or above forbids interaction.
    bool IsInteractable() const;

    // A press: raises `onClick`, then `Clicked`. Does nothing while the button is not
    // interactable, or is disabled or on an inactive object.
    void Click();

    static void Describe(TypeBuilder<Button>& type)
    {
        type.Field("interactable", &Button::interactable).Field("onClick", &Button::onClick);
    }
};

} // namespace engine
