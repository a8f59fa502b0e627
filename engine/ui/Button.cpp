#include "engine/ui/Button.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/UiGroup.h"

namespace engine {

bool Button::IsInteractable() const
{
    return interactable && UiGroup::AllowsInteraction(GetObject());
}

void Button::Click()
{
    if (!IsEnabledInTree() || !IsInteractable())
        return;
    // A designer call may load a scene at once and take this button with it, so the calls run
    // from a copy and the code listeners only while the button still exists.
    Handle<Button> self(this);
    const DesignerEvent calls = onClick;
    calls.Invoke();
    if (Button* alive = self.Get())
        alive->Clicked.Invoke();
}

} // namespace engine
