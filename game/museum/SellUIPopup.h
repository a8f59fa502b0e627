#pragma once
// The sale popup: the dialog in which the player sells a complete skeleton to a waiting
// customer (sell, cancel, or a rewarded video that doubles the sale), and the trigger volume
// in front of the stall that brings it up.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/scene/DesignerEvent.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tween/TweenDriver.h"

namespace engine {
class Collider;
class SceneObject;
}

namespace Velloran {
class AudioManager;
class RvButton;
class UIPopupManager;
}

// Slides `root` in to its parent's origin when shown and 2000 units down when hidden,
// deactivating it at the end of the slide. What a sale does is the scene's wiring of Sold.
//
// Filled from a scene file:
//   "Sold"      : designer event raised for each sale (twice for a granted rewarded video)
//   "Cancelled" : designer event raised when the player declines
//   "root"      : "@Path" of the panel that slides and is (de)activated (none: the popup never
//                 shows, which is logged at creation)
//   "rvButton"  : "@Path:Velloran.RvButton" of the popup's own rewarded-video button (none: no
//                 doubled sale)
// Injected: "_uiPopupManager", "_audioManager".
// Designer events may call "ShowPopup", "HidePopup", "Sell" and "CancelSell".
//
// It may sit on the panel itself: hidden, it stops listening to the rewarded-video button, and
// the next show starts it again.
//
// Design note: a show and its close are announced on the popup bus in pairs, because the
// player controller counts them to lock the joystick. I keep one flag, `isOpen`, from an
// announced show to its announced hide: a show while open announces nothing (walking into the
// sale trigger again would otherwise lock the stick for good), and a hide, a sale, a cancel or
// a reward while not open does nothing (a second tap on Sell during the slide-out would pay
// twice, and a reward arriving after the player already chose would sell again). I rejected
// reading the state back from the panel's activation and position: during the 0.5 s slide-out
// the panel is still active and on its way, so neither says whether a choice was made.
class SellUIPopup final : public engine::Component
{
public:
    static constexpr float SlideSeconds = 0.5f;
    static constexpr float HiddenDrop = 2000.0f;   // units below the shown place

    // Designer data, in the designer's order ----------------------------------------------------
    engine::DesignerEvent Sold;
    engine::DesignerEvent Cancelled;
    engine::Handle<engine::SceneObject> root;     // may be empty
    engine::Handle<Velloran::RvButton> rvButton;  // may be empty

    // Showing and hiding ------------------------------------------------------------------------
    // Announces the show on the bus, activates the panel and slides it to (0, 0, 0) from where
    // it is. Stops a slide-out still under way, so the panel stays up. Nothing while open or
    // without a panel.
    void ShowPopup();
    // Announces the hide on the bus, then slides the panel 2000 units down and deactivates it
    // at the end. Stops a slide-in still under way. Nothing while not open.
    void HidePopup();

    // The player's choices (the buttons) ---------------------------------------------------------
    // Raises Sold once, hides the popup and plays the button sound. Nothing while not open.
    void Sell();
    // Raises Cancelled, hides the popup and plays the button sound. Nothing while not open.
    void CancelSell();

    // From an announced show to its announced hide.
    bool IsOpen() const { return isOpen; }

    // Lifecycle -----------------------------------------------------------------------------------
    void OnCreate() override;
    void OnEnabled() override;    // listens to the rewarded-video button's grant
    void OnDisabled() override;   // stops listening

    static void Describe(engine::TypeBuilder<SellUIPopup>& type);

private:
    // The rewarded-video button's grant: Sold twice, then one hide and one sound.
    void GrantReward();
    // Starts a choice; false when the popup is not open or a choice is being made already
    // (a Sold handler that calls back into the popup).
    bool BeginChoice();
    // Ends it: hides the popup (unless a handler already did) and plays the button sound.
    void EndChoice();
    void PlayButtonSound();
    void HaltSlides();

    engine::Handle<Velloran::UIPopupManager> _uiPopupManager;   // injected
    engine::Handle<Velloran::AudioManager> _audioManager;       // injected
    bool isOpen = false;
    bool choosing = false;
    engine::TweenHandle slideIn;     // the show's slide; empty once it ended
    engine::SeriesHandle slideOut;   // the hide's slide and deactivation; empty once it ended
};

// On a trigger volume: a collider tagged "Player" entering it shows the popup. Leaving it does
// nothing.
//
// Filled from a scene file:
//   "sellUIPopup" : "@Path:SellUIPopup" of the popup to show (none: nothing happens)
class SellUIPopupTrigger final : public engine::Component
{
public:
    engine::Handle<SellUIPopup> sellUIPopup;

    void OnTriggerEntered(engine::Collider& other) override;

    static void Describe(engine::TypeBuilder<SellUIPopupTrigger>& type);
};
