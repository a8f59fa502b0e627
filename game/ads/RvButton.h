#pragma once
// A rewarded-video offer on screen: the confirm button with its press feedback, a cancel
// button shown a little later, the ready and not-ready looks, and the callbacks through which
// its owners learn of a click, a request, a grant, a failure or a cancel.

#include <string>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/tween/TweenDriver.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"

class ButtonFeedback;

namespace Velloran {

class AdsManager;
namespace Monetization {
class InterstitialLoader;
}

// Filled from a scene file:
//   "placementName"         : placement name the manager holds while the video runs ("")
//   "placementId"           : placement id of this offer ("")
//   "confirmButton"         : "@Path" of the offer's engine.Button; its click asks for the video
//   "buttonImage"           : "@Path" of the engine.Image showing the two sprites (none: no look)
//   "confirmButtonFeedback" : "@Path" of the ButtonFeedback of the confirm button; its clickable
//                             state gates the click (none: a click is taken while rvReady)
//   "cancelAfter"           : unscaled seconds after ShowButton before the cancel button shows (2)
//   "cancelButton"          : "@Path" of the engine.Button that raises onCancelRv (none: no cancel)
//   "activeButtonSprite"    : "asset:" sprite while a video is ready
//   "inactiveButtonSprite"  : "asset:" sprite while none is
//   "hideAfterGrant"        : a grant hides both buttons (true)
//   "isDebug"               : a click grants or fails at once, without the video's answer (false)
//   "rvReady"               : a video is ready (false); the advertising side keeps it current
//   "grantReward"           : with isDebug, true grants and false fails (true)
// Injected: "_interstitialLoader", "_adsManager".
// Designer events may call "ShowButton".
//
// isDebug is off unless a scene turns it on: with it, a click reports a grant before any video
// was watched, so a closed or failed video would already have paid.
class RvButton final : public engine::Component
{
public:
    // Designer fields, in the designer's order ----------------------------------------------------
    std::string placementName;
    std::string placementId;
    engine::Handle<engine::Button> confirmButton;
    engine::Handle<engine::Image> buttonImage;
    engine::Handle<ButtonFeedback> confirmButtonFeedback;
    float cancelAfter = 2.0f;                       // unscaled seconds
    engine::Handle<engine::Button> cancelButton;    // may be empty
    engine::Sprite* activeButtonSprite = nullptr;   // may be null
    engine::Sprite* inactiveButtonSprite = nullptr; // may be null
    bool hideAfterGrant = true;
    bool isDebug = false;
    bool rvReady = false;
    bool grantReward = true;

    // Callbacks for the offer's owners --------------------------------------------------------------
    engine::Event<> onClickRv;         // an accepted click begins
    engine::Event<> onShowRv;          // the video is requested; RvButtonVN makes the request
    engine::Event<> onRewardGranted;   // the reward was granted
    engine::Event<> onRewardFailed;    // no reward: the video failed or was closed early
    engine::Event<> onCancelRv;        // the cancel button was clicked

    // Operations ----------------------------------------------------------------------------------
    // Prepares the offer for display: cancel button hidden, look refreshed, cancel button shown
    // `cancelAfter` unscaled seconds from now (a pending one starts again from zero).
    void ShowButton();
    // Applies the ready or not-ready look: sprite, clickable state ("Try Later" while locked),
    // and the shine effect of the confirm button's object when it has one.
    void RvStatusUpdate();
    // Grants the reward: the cancel delay ends, the active placement is reset, onRewardGranted
    // is raised, the next interstitial moves 110 s away, and with hideAfterGrant both buttons
    // are hidden.
    void GrantSuccessRv();
    // Resets the active placement and raises onRewardFailed.
    void GrantFailRv();

    bool IsRvReady() const { return rvReady; }
    // Also refreshes the look.
    void SetIsRvReady(bool value);
    const std::string& PlacementName() const { return placementName; }
    void SetPlacementName(std::string value) { placementName = std::move(value); }
    const std::string& PlacementId() const { return placementId; }
    void SetPlacementId(std::string value) { placementId = std::move(value); }

    // Lifecycle -----------------------------------------------------------------------------------
    void OnCreate() override;
    void OnEnabled() override;    // listens to the confirm and cancel buttons' clicks
    void OnDisabled() override;   // stops listening

    static void Describe(engine::TypeBuilder<RvButton>& type);

private:
    // Click handlers and the request.
    void PrepareAndShowRv();
    void ShowRv();
    void CancelRv();
    void SetCancelButtonShown(bool shown);

    engine::Handle<Monetization::InterstitialLoader> _interstitialLoader;   // injected
    engine::Handle<AdsManager> _adsManager;                                  // injected
    engine::TweenHandle _cancelTween;   // the pending appearance of the cancel button; empty otherwise
};

} // namespace Velloran
