#include "game/ads/RvButton.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/ShineEffect.h"
#include "game/ads/AdsManager.h"
#include "game/ads/InterstitialLoader.h"
#include "game/template/ButtonFeedback.h"

namespace Velloran {

namespace {

// Seconds the next interstitial waits after a granted reward.
constexpr int InterstitialWaitAfterGrant = 110;

constexpr const char* LockedText = "Try Later";

} // namespace

// Lifecycle --------------------------------------------------------------------------------------------

void RvButton::OnCreate()
{
    if (confirmButton.IsEmpty())
        engine::Log::Warning("RvButton on '" + GetObject().Path() +
                             "' has no confirmButton: the offer can't be clicked");
}

void RvButton::OnEnabled()
{
    if (engine::Button* confirm = confirmButton.Get())
        confirm->Clicked.Add<&RvButton::PrepareAndShowRv>(this);
    if (engine::Button* cancel = cancelButton.Get())
        cancel->Clicked.Add<&RvButton::CancelRv>(this);
}

void RvButton::OnDisabled()
{
    if (engine::Button* confirm = confirmButton.Get())
        confirm->Clicked.Remove<&RvButton::PrepareAndShowRv>(this);
    if (engine::Button* cancel = cancelButton.Get())
        cancel->Clicked.Remove<&RvButton::CancelRv>(this);
}

// Look -------------------------------------------------------------------------------------------------

void RvButton::SetIsRvReady(bool value)
{
    rvReady = value;
    RvStatusUpdate();
}

void RvButton::RvStatusUpdate()
{
    // The sprite goes first: a feedback with locked pictures of its own drives the same image,
    // and its picture is the one that should stay. A sprite left unset leaves the picture alone.
    engine::Sprite* sprite = rvReady ? activeButtonSprite : inactiveButtonSprite;
    if (engine::Image* image = buttonImage.Get(); image && sprite)
        image->sprite = sprite;
    if (ButtonFeedback* feedback = confirmButtonFeedback.Get())
    {
        feedback->SetClickable(rvReady);
        // Left in place when the button turns ready again: it only shows while locked.
        if (!rvReady)
            feedback->SetNonInteractableString(LockedText);
    }
    if (engine::Button* confirm = confirmButton.Get())
        if (engine::ShineEffect* shine = confirm->GetObject().FindComponent<engine::ShineEffect>())
            shine->SetEnabled(rvReady);
}

void RvButton::ShowButton()
{
    SetCancelButtonShown(false);
    RvStatusUpdate();
    _cancelTween.Halt(engine::HaltMode::Here);
    engine::TweenDriver* tweens = engine::TweenDriver::Find();
    if (!tweens)
        return;
    // Unscaled: a screen that stops the game clock still gets its way out.
    _cancelTween = tweens->AfterDelay(cancelAfter, [this] { SetCancelButtonShown(true); }, this)
                       .WithTime(engine::TimeKind::Unscaled);
}

void RvButton::SetCancelButtonShown(bool shown)
{
    if (engine::Button* cancel = cancelButton.Get())
        cancel->GetObject().SetSelfActive(shown);
}

// Clicks and the request -------------------------------------------------------------------------------

void RvButton::PrepareAndShowRv()
{
    ButtonFeedback* feedback = confirmButtonFeedback.Get();
    // A locked press: the feedback itself shows the locked text.
    if (feedback ? !feedback->IsClickable() : !rvReady)
        return;
    if (onClickRv.HasListeners())
        onClickRv.Invoke();
    // The handlers above may have destroyed the feedback: look it up again each time.
    if (ButtonFeedback* lock = confirmButtonFeedback.Get())
        lock->SetClickable(false);
    ShowRv();
    // Clickable until the next refresh applies the real ready state.
    if (ButtonFeedback* unlock = confirmButtonFeedback.Get())
        unlock->SetClickable(true);
}

void RvButton::ShowRv()
{
    if (onShowRv.HasListeners())
        onShowRv.Invoke();
    if (AdsManager* manager = _adsManager.Get())
        manager->SetPlacement(placementName, placementId);
    if (!isDebug)
        return;
    if (grantReward)
        GrantSuccessRv();
    else
        GrantFailRv();
}

void RvButton::CancelRv()
{
    if (onCancelRv.HasListeners())
        onCancelRv.Invoke();
}

// Outcomes ---------------------------------------------------------------------------------------------

void RvButton::GrantSuccessRv()
{
    _cancelTween.Halt(engine::HaltMode::Here);
    SetCancelButtonShown(false);
    if (AdsManager* manager = _adsManager.Get())
        manager->ResetPlacement();
    if (onRewardGranted.HasListeners())
        onRewardGranted.Invoke();
    if (Monetization::InterstitialLoader* pacing = _interstitialLoader.Get())
        pacing->ResetInterstitialTimer(InterstitialWaitAfterGrant);
    if (!hideAfterGrant)
        return;
    SetCancelButtonShown(false);
    if (engine::Button* confirm = confirmButton.Get())
        confirm->GetObject().SetSelfActive(false);
}

void RvButton::GrantFailRv()
{
    if (AdsManager* manager = _adsManager.Get())
        manager->ResetPlacement();
    if (onRewardFailed.HasListeners())
        onRewardFailed.Invoke();
}

void RvButton::Describe(engine::TypeBuilder<RvButton>& type)
{
    type.Field("placementName", &RvButton::placementName)
        .Field("placementId", &RvButton::placementId)
        .Field("confirmButton", &RvButton::confirmButton)
        .Field("buttonImage", &RvButton::buttonImage)
        .Field("confirmButtonFeedback", &RvButton::confirmButtonFeedback)
        .Field("cancelAfter", &RvButton::cancelAfter)
        .Field("cancelButton", &RvButton::cancelButton)
        .Field("activeButtonSprite", &RvButton::activeButtonSprite)
        .Field("inactiveButtonSprite", &RvButton::inactiveButtonSprite)
        .Field("hideAfterGrant", &RvButton::hideAfterGrant)
        .Field("isDebug", &RvButton::isDebug)
        .Field("rvReady", &RvButton::rvReady)
        .Field("grantReward", &RvButton::grantReward)
        .Inject("_interstitialLoader", &RvButton::_interstitialLoader)
        .Inject("_adsManager", &RvButton::_adsManager)
        .Operation("ShowButton", &RvButton::ShowButton);
}

} // namespace Velloran
