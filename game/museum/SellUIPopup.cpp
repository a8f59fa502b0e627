/*
 * Runs the sale dialog as a small state machine around isOpen. A trigger volume or designer event
 * opens it; a sale, a refusal or a granted reward passes through BeginChoice, raises its events,
 * and ends in EndChoice, which closes the popup. Both ShowPopup and HidePopup halt running slides,
 * flip isOpen, announce on the bus, and then check the state again, since listeners may have
 * called back in.
 */
#include "game/museum/SellUIPopup.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "game/ads/RvButton.h"
#include "game/gameplay/AudioManager.h"
#include "game/gameplay/UIPopupManager.h"

namespace {

constexpr const char* PlayerTag = "Player";

} // namespace

// Lifecycle --------------------------------------------------------------------------------------------

void SellUIPopup::OnCreate()
{
    engine::SceneObject* panel = root.Get();
    if (!panel)
        engine::Log::Warning("SellUIPopup on '" + GetObject().Path() + "' has no root: the popup never shows");
    else if (panel->IsSelfActive() && !isOpen)   // not when our own first show activated it
        engine::Log::Warning("SellUIPopup on '" + GetObject().Path() + "': its root '" + panel->Path() +
                             "' starts active; its buttons answer only after the first ShowPopup");
}

void SellUIPopup::OnEnabled()
{
    if (Velloran::RvButton* button = rvButton.Get())
        button->onRewardGranted.Add<&SellUIPopup::GrantReward>(this);
}

void SellUIPopup::OnDisabled()
{
    if (Velloran::RvButton* button = rvButton.Get())
        button->onRewardGranted.Remove<&SellUIPopup::GrantReward>(this);
}

// Showing and hiding -----------------------------------------------------------------------------------

void SellUIPopup::ShowPopup()
{
    engine::SceneObject* panel = root.Get();
    if (isOpen || !panel)
        return;
    HaltSlides();
    // Set before the announcement, so a listener that calls ShowPopup returns at the guard, while
    // one that calls HidePopup gets through and announces the matching hide.
    isOpen = true;
    if (Velloran::UIPopupManager* bus = _uiPopupManager.Get(); bus && bus->ShowedPopup.HasListeners())
        bus->ShowedPopup.Invoke();

    // The bus's handlers may have run scene code (even hidden the popup): look again.
    panel = root.Get();
    // If a listener hid the popup, its slide-out is already running; going on would reactivate a
    // closed panel and pull it back in.
    if (!isOpen || !panel)
        return;
    panel->SetSelfActive(true);
    engine::TweenDriver* tweens = engine::TweenDriver::Find();
    if (!tweens)
    {
        panel->GetTransform().SetLocalPosition(engine::Vector3());
        return;
    }
    slideIn = tweens->SlideLocal(panel->GetTransform(), engine::Vector3(), SlideSeconds);
}

void SellUIPopup::HidePopup()
{
    if (!isOpen)
        return;
    HaltSlides();
    isOpen = false;
    if (Velloran::UIPopupManager* bus = _uiPopupManager.Get(); bus && bus->HidPopup.HasListeners())
        bus->HidPopup.Invoke();

    // A handler may have shown the popup again: then that show stands.
    engine::SceneObject* panel = root.Get();
    // Starting a slide-out after a listener's new show would drag the open panel away and then
    // deactivate it.
    if (isOpen || !panel)
        return;
    const engine::Vector3 hidden(0.0f, -HiddenDrop, 0.0f);
    engine::TweenDriver* tweens = engine::TweenDriver::Find();
    if (!tweens)
    {
        panel->GetTransform().SetLocalPosition(hidden);
        panel->SetSelfActive(false);
        return;
    }
    // The series belongs to this component; the call finds the panel again when it runs.
    engine::Handle<engine::SceneObject> target = root;
    slideOut = tweens->Series(this);
    // Deactivation waits for the slide, so the panel stays visible while it drops. The call holds
    // a handle rather than the pointer, because the panel may be destroyed within that half
    // second.
    slideOut.Next(tweens->SlideLocal(panel->GetTransform(), hidden, SlideSeconds)).NextCall([target] {
        if (engine::SceneObject* hiddenPanel = target.Get())
            hiddenPanel->SetSelfActive(false);
    });
}

void SellUIPopup::HaltSlides()
{
    // Two absolute slides on one panel would both write its position; the latest call decides.
    slideIn.Halt(engine::HaltMode::Here);
    // Halting the series also drops its pending deactivation. Otherwise a panel shown again 0.3 s
    // into the slide-out would be switched off 0.2 s later.
    slideOut.Halt(engine::HaltMode::Here);
}

// Choices ----------------------------------------------------------------------------------------------

void SellUIPopup::Sell()
{
    if (!BeginChoice())
        return;
    Sold.Invoke();
    EndChoice();
}

void SellUIPopup::CancelSell()
{
    if (!BeginChoice())
        return;
    Cancelled.Invoke();
    EndChoice();
}

void SellUIPopup::GrantReward()
{
    if (!BeginChoice())
        return;
    // A doubled sale: the scene's sale actions run twice.
    Sold.Invoke();
    // Nothing is checked between the two raises: even if the first one's handler hides the popup,
    // the reward still pays its second sale.
    Sold.Invoke();
    EndChoice();
}

bool SellUIPopup::BeginChoice()
{
    // isOpen stays true while the handlers run, so it cannot stop a Sold handler from calling Sell
    // again; choosing does that.
    if (!isOpen || choosing)
        return false;
    choosing = true;
    return true;
}

void SellUIPopup::EndChoice()
{
    // Cleared before the hide, so that a bus listener that opens the popup again finds it ready
    // for a new choice.
    choosing = false;
    HidePopup();
    PlayButtonSound();
}

void SellUIPopup::PlayButtonSound()
{
    if (Velloran::AudioManager* audio = _audioManager.Get())
        audio->PlaySfxOneShot(SfxType::UiButton, 0.0f);
}

// GrantReward is not among the operations, so designer events cannot raise the doubled sale; it is
// reached through the rvButton listener.
void SellUIPopup::Describe(engine::TypeBuilder<SellUIPopup>& type)
{
    type.Field("Sold", &SellUIPopup::Sold)
        .Field("Cancelled", &SellUIPopup::Cancelled)
        .Field("root", &SellUIPopup::root)
        .Field("rvButton", &SellUIPopup::rvButton)
        .Inject("_uiPopupManager", &SellUIPopup::_uiPopupManager)
        .Inject("_audioManager", &SellUIPopup::_audioManager)
        .Operation("ShowPopup", &SellUIPopup::ShowPopup)
        .Operation("HidePopup", &SellUIPopup::HidePopup)
        .Operation("Sell", &SellUIPopup::Sell)
        .Operation("CancelSell", &SellUIPopup::CancelSell);
}

// SellUIPopupTrigger -----------------------------------------------------------------------------------

void SellUIPopupTrigger::OnTriggerEntered(engine::Collider& other)
{
    if (!other.HasTag(PlayerTag))
        return;
    if (SellUIPopup* popup = sellUIPopup.Get())
        popup->ShowPopup();
}

void SellUIPopupTrigger::Describe(engine::TypeBuilder<SellUIPopupTrigger>& type)
{
    type.Field("sellUIPopup", &SellUIPopupTrigger::sellUIPopup);
}
