#pragma once
// The bus through which every popup announces that it was shown or hidden. The player
// controller counts these announcements to lock the joystick.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/scene/TypeRegistry.h"

namespace Velloran {

// Popups raise the two events directly on the injected manager (consumers' `_uiPopupManager`):
// ShowedPopup at the start of showing, HidPopup at the start of hiding.
class UIPopupManager final : public engine::Component
{
public:
    engine::Event<> ShowedPopup;   // a popup is being shown
    engine::Event<> HidPopup;      // a popup is being hidden
    // True after the last announcement was ShowedPopup, false after HidPopup. A flag, not a
    // count: with two popups up, hiding one clears it. Not a designer field; nothing reads it.
    bool isShowingPopup = false;

    // Adds the manager's own handlers to both events, ahead of every subscriber that listens
    // from its first frame on, so they run first.
    void OnCreate() override;

private:
    void OnShowedPopup() { isShowingPopup = true; }
    void OnHidPopup() { isShowingPopup = false; }
};

} // namespace Velloran
