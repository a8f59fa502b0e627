/*
 * Answers each click of a button with feedback that depends on isClickable. Enabling the component
 * hooks ClickFeedback to the button; an unlocked press squashes it and plays a sound, a locked one
 * plays another sound and shows a view or a rising text. SetClickable switches between the two
 * states and swaps the picture, relying on the original sprite having been remembered first.
 */
#include "game/template/ButtonFeedback.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/scene/SceneReader.h"
#include "engine/ui/TextLabel.h"
#include "game/template/UIView.h"

namespace {

// A fraction of full size: a pressed button shrinks to 85 percent.
constexpr float SquashedScale = 0.85f;
constexpr engine::Vector3 LockedTextRise{0.0f, 0.5f, 0.0f};   // world units
constexpr float LockedTextSeconds = 0.5f;

} // namespace

void ButtonFeedback::OnCreate()
{
    TakeButtonImage();
    // The field's default is the button beside us, as the designer's tools would fill it in.
    if (button.IsEmpty())
        button = GetObject().FindComponent<engine::Button>();
    if (button.IsEmpty())
        engine::Log::Warning("ButtonFeedback on '" + GetObject().Path() +
                             "' has no button: set \"button\" or put an engine.Button on its object");
}

void ButtonFeedback::OnEnabled()
{
    if (engine::Button* pressed = button.Get())
        pressed->Clicked.Add<&ButtonFeedback::ClickFeedback>(this);
}

void ButtonFeedback::OnDisabled()
{
    // Detaches from whatever button names now, so the handle must not be pointed at another button
    // while this component is enabled.
    if (engine::Button* pressed = button.Get())
        pressed->Clicked.Remove<&ButtonFeedback::ClickFeedback>(this);
}

void ButtonFeedback::TakeButtonImage()
{
    if (imageTaken)
        return;
    // A separate flag, because a null sprite or an empty image handle is a valid result. Taking
    // the picture again after a lock would remember the locked sprite as the normal one.
    imageTaken = true;
    _buttonImage = GetObject().FindComponent<engine::Image>();
    if (engine::Image* image = _buttonImage.Get())
        _interactableSprite = image->sprite;
}

void ButtonFeedback::SetClickable(bool state)
{
    // Has to come before the swap below, which overwrites the sprite that unlocking later
    // restores.
    TakeButtonImage();
    isClickable = state;
    if (!nonInteractableSprite)
        return;
    if (engine::Image* image = _buttonImage.Get())
        image->sprite = state ? _interactableSprite : nonInteractableSprite;
}

void ButtonFeedback::ClickFeedback()
{
    engine::Button* pressed = button.Get();
    if (!pressed)
        return;
    if (isClickable)
    {
        Squash(*pressed);
        if (clickSfx)
            PlayOnce(clickSfx);
        return;
    }

    if (nonInteractableSfx)
        PlayOnce(nonInteractableSfx);
    if (nonInteractableType == NonInteractableType::ShowView)
    {
        if (UIView* view = nonInteractableView.Get())
            view->Show();
        else
            engine::Log::Warning("ButtonFeedback on '" + GetObject().Path() +
                                 "' shows a view when locked, but has no nonInteractableView");
    }
    else if (nonInteractableType == NonInteractableType::TextPopup)
    {
        ShowLockedText(*pressed);
    }
}

void ButtonFeedback::Squash(engine::Button& pressed)
{
    // A press during the squash starts it again from full size.
    pressTween.Halt();
    engine::Transform& transform = pressed.GetTransform();
    // Without the reset, a press that interrupts the squash at 0.9 would take 0.9 as its start and
    // return there, leaving the button a little smaller. Full size means scale 1 here, whatever
    // scale the scene gave the button.
    transform.SetLocalScale(engine::Vector3::One());
    // Two passes, there and back: with the default 0.1 s the button reaches 0.85 after 0.1 s and
    // is at 1 again after 0.2 s.
    pressTween = engine::TweenDriver::Current()
                     .Resize(transform, SquashedScale, animationDuration)
                     .Loop(2, engine::LoopStyle::BackAndForth);
}

void ButtonFeedback::ShowLockedText(engine::Button& pressed)
{
    if (nonInteractableTextTemplate.IsEmpty())
    {
        engine::Log::Warning("ButtonFeedback on '" + GetObject().Path() +
                             "' shows a text when locked, but has no nonInteractableTextTemplate");
        return;
    }
    // Spawn logs why when the template is missing or broken.
    engine::SceneObject* copy =
        engine::Templates::Spawn(nonInteractableTextTemplate, GetObject().GetScene(), &GetTransform());
    if (!copy)
        return;
    // The copy is spawned under this component's object, but the button may be a different one, so
    // the text is moved to the button's world position.
    copy->GetTransform().SetPosition(pressed.GetTransform().Position());
    if (engine::TextLabel* label = copy->FindComponent<engine::TextLabel>())
        label->text = nonInteractableString;
    else
        engine::Log::Warning("ButtonFeedback on '" + GetObject().Path() + "': template '" +
                             nonInteractableTextTemplate.path + "' has no engine.TextLabel on its root");

    // Each press gets its own copy, and quick presses can have several rising at once. The handle
    // lets the finishing call find nothing if the copy was destroyed earlier, for instance
    // together with its parent.
    engine::Handle<engine::SceneObject> rising(copy);
    engine::TweenDriver::Current()
        .SlideBy(copy->GetTransform(), LockedTextRise, LockedTextSeconds)
        .WhenFinished([rising] {
            if (engine::SceneObject* done = rising.Get())
                engine::Destroy(*done);
        });
}

// Callers check the clip for null first, so a button without sounds never logs the missing
// audioSource.
void ButtonFeedback::PlayOnce(engine::AudioClip* clip)
{
    if (engine::AudioSource* source = audioSource.Get())
        source->PlayOneOff(clip);
    else
        engine::Log::Warning("ButtonFeedback on '" + GetObject().Path() + "' has a sound but no audioSource");
}

void ButtonFeedback::Describe(engine::TypeBuilder<ButtonFeedback>& type)
{
    type.Field("audioSource", &ButtonFeedback::audioSource)
        .Field("clickSfx", &ButtonFeedback::clickSfx)
        .Field("button", &ButtonFeedback::button)
        .Field("isClickable", &ButtonFeedback::isClickable)
        .Field("nonInteractableSfx", &ButtonFeedback::nonInteractableSfx)
        .Field("animationDuration", &ButtonFeedback::animationDuration)
        .Field("nonInteractableType", &ButtonFeedback::nonInteractableType)
        .Field("nonInteractableTextTemplate", &ButtonFeedback::nonInteractableTextTemplate)
        .Field("nonInteractableView", &ButtonFeedback::nonInteractableView)
        .Field("nonInteractableString", &ButtonFeedback::nonInteractableString)
        .Field("nonInteractableSprite", &ButtonFeedback::nonInteractableSprite)
        .Operation("SetClickable", &ButtonFeedback::SetClickable);
}
