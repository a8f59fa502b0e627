#pragma once
// Connects a rewarded-video button to the advertising manager: the button's ready state follows
// the manager's rewarded availability, a use of the button asks the manager for the video, and
// the video's reward, failure or early close becomes the button's grant or failure.

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/scene/TypeRegistry.h"
#include "game/ads/AdInfo.h"

namespace Velloran {
class AdsManager;
class RvButton;
}

namespace Velloran::Monetization {

// Filled from a scene file:
//   "rvButton" : "@Path:Velloran.RvButton" of the button it drives (none: the one on this object)
// Injected: "_adsManager".
//
// Design note: the manager's reward event says only which placement was rewarded, and any
// number of buttons may share a placement id (all of them empty, by default). Granting every
// button whose id matched paid one video several times, so each connection remembers whether
// the video on screen is the answer to its own request, and only that one is granted. A
// request counts once the manager has asked the service to show; it ends with the button's
// grant or failure (a debug click's included), the video's display failure or its close
// without a reward, or when this component is disabled. The active placement the button sets
// is kept on the manager for whoever reads it, but no longer picks the button.
class RvButtonVN final : public engine::Component
{
public:
    engine::Handle<RvButton> rvButton;   // empty in data: the RvButton on this object

    // Whether the video on screen (or about to be) is the answer to this button's request.
    bool IsAwaitingVideo() const { return awaitingVideo; }

    // Lifecycle -----------------------------------------------------------------------------------
    void OnCreate() override;
    void OnEnabled() override;    // attaches its handlers, then copies the availability
    void OnTick() override;       // copies the availability, which refreshes the look
    void OnDisabled() override;   // detaches them; a request in flight is dropped

    static void Describe(engine::TypeBuilder<RvButtonVN>& type);

private:
    void CopyAvailability();
    void ShowRv();
    void OnAvailabilityChanged(bool available, AdInfo info);
    void OnRewarded(AdInfo info);
    void OnShowFailed(AdInfo info);
    void OnClosed(AdInfo info);
    void EndRequest();

    engine::Handle<AdsManager> _adsManager;   // injected
    // When true, the request carries the button's placementId and a reward must carry it back.
    // No operation sets it.
    bool _usePlacementId = false;
    bool awaitingVideo = false;
};

} // namespace Velloran::Monetization
