#pragma once
// The feel of an interface button's press: a squash and a click sound while it is clickable;
// while it is locked, a locked sound and either a rising text or a sliding panel.

#include <cstdint>
#include <string>
#include <utility>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/scene/FieldCodec.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tween/TweenDriver.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

class UIView;

// What a locked press shows.
enum class NonInteractableType : int32_t
{
    TextPopup = 0,   // a copy of the text template rises from the button
    ShowView = 1,    // the locked panel slides in
};

// Locking only changes the feedback and the button's picture: the button's own listeners still
// run, so the code that owns the button asks IsClickable before acting on a press.
//
// Filled from a scene file:
//   "audioSource"                 : "@Path" of the engine.AudioSource that plays both sounds
//   "clickSfx"                    : "asset:" clip of a clickable press (none: silent)
//   "button"                      : "@Path" of the pressed engine.Button (none: the one on this object)
//   "isClickable"                 : clickable or locked (true)
//   "nonInteractableSfx"          : "asset:" clip of a locked press (none: silent)
//   "animationDuration"           : seconds of each half of the squash (0.1)
//   "nonInteractableType"         : "TextPopup" or "ShowView" ("TextPopup")
//   "nonInteractableTextTemplate" : "template:" whose root carries an engine.TextLabel
//   "nonInteractableView"         : "@Path" of the UIView a ShowView press shows
//   "nonInteractableString"       : text of the rising text ("Locked")
//   "nonInteractableSprite"       : "asset:" sprite of the locked button (none: the picture stays)
//
// Designer events may call "SetClickable" with true or false.
class ButtonFeedback final : public engine::Component
{
public:
    // Designer fields, in the designer's order ----------------------------------------------------
    engine::Handle<engine::AudioSource> audioSource;
    engine::AudioClip* clickSfx = nullptr;              // may be null
    engine::Handle<engine::Button> button;              // empty in data: the button on this object
    bool isClickable = true;
    engine::AudioClip* nonInteractableSfx = nullptr;    // may be null
    float animationDuration = 0.1f;                     // seconds: squash in, then the same out
    NonInteractableType nonInteractableType = NonInteractableType::TextPopup;
    engine::TemplateRef nonInteractableTextTemplate;    // may be empty (then a TextPopup shows nothing)
    engine::Handle<UIView> nonInteractableView;         // may be empty (then a ShowView shows nothing)
    std::string nonInteractableString = "Locked";
    engine::Sprite* nonInteractableSprite = nullptr;    // may be null

    // Clickable or locked -------------------------------------------------------------------------
    bool IsClickable() const { return isClickable; }
    // Locks or unlocks; with a locked sprite set, the image on this object shows it while
    // locked and the picture it had at creation while clickable. Without one the picture stays.
    void SetClickable(bool state);
    // The text a locked TextPopup press shows.
    const std::string& NonInteractableString() const { return nonInteractableString; }
    void SetNonInteractableString(std::string value) { nonInteractableString = std::move(value); }

    // Lifecycle -----------------------------------------------------------------------------------
    void OnCreate() override;
    void OnEnabled() override;    // listens to the button's clicks
    void OnDisabled() override;   // stops listening

    static void Describe(engine::TypeBuilder<ButtonFeedback>& type);

private:
    // Runs on every click of the button, beside its other listeners.
    void ClickFeedback();
    void Squash(engine::Button& pressed);
    void ShowLockedText(engine::Button& pressed);
    void PlayOnce(engine::AudioClip* clip);
    // Takes the image on this object and its picture once: at creation, or at an earlier
    // SetClickable (a parent's hooks may lock the button before this component is created).
    void TakeButtonImage();

    engine::Sprite* _interactableSprite = nullptr;   // the image's picture at creation; may be null
    engine::Handle<engine::Image> _buttonImage;      // the image on this object; empty when it has none
    bool imageTaken = false;
    engine::TweenHandle pressTween;                  // the squash in flight; empty otherwise
};
