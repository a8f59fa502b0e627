#include "game/ads/RvButtonVN.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "game/ads/AdsManager.h"
#include "game/ads/RvButton.h"

namespace Velloran::Monetization {

// Lifecycle --------------------------------------------------------------------------------------------

void RvButtonVN::OnCreate()
{
    // The field's default is the button beside us, as the designer's tools would fill it in.
    if (rvButton.IsEmpty())
        rvButton = GetObject().FindComponent<RvButton>();
    if (rvButton.IsEmpty())
        engine::Log::Warning("RvButtonVN on '" + GetObject().Path() +
                             "' has no rvButton: set \"rvButton\" or put a Velloran.RvButton on its object");
}

void RvButtonVN::OnEnabled()
{
    RvButton* button = rvButton.Get();
    AdsManager* manager = _adsManager.Get();
    if (button)
        button->onShowRv.Add<&RvButtonVN::ShowRv>(this);
    if (manager)
    {
        manager->onRewardedVideoAvailabilityChangedEvent.Add<&RvButtonVN::OnAvailabilityChanged>(this);
        manager->onRewardedVideoAdRewardedEvent.Add<&RvButtonVN::OnRewarded>(this);
        manager->onRewardedVideoAdShowFailedEvent.Add<&RvButtonVN::OnShowFailed>(this);
        manager->onRewardedVideoAdClosedEvent.Add<&RvButtonVN::OnClosed>(this);
    }
    // Any outcome of the button ends the request, so a debug click's grant is the only one.
    if (button)
    {
        button->onRewardGranted.Add<&RvButtonVN::EndRequest>(this);
        button->onRewardFailed.Add<&RvButtonVN::EndRequest>(this);
    }
    CopyAvailability();
}

void RvButtonVN::OnTick()
{
    CopyAvailability();
}

void RvButtonVN::OnDisabled()
{
    RvButton* button = rvButton.Get();
    AdsManager* manager = _adsManager.Get();
    if (button)
        button->onShowRv.Remove<&RvButtonVN::ShowRv>(this);
    if (manager)
    {
        manager->onRewardedVideoAvailabilityChangedEvent.Remove<&RvButtonVN::OnAvailabilityChanged>(this);
        manager->onRewardedVideoAdRewardedEvent.Remove<&RvButtonVN::OnRewarded>(this);
        manager->onRewardedVideoAdShowFailedEvent.Remove<&RvButtonVN::OnShowFailed>(this);
        manager->onRewardedVideoAdClosedEvent.Remove<&RvButtonVN::OnClosed>(this);
    }
    if (button)
    {
        button->onRewardGranted.Remove<&RvButtonVN::EndRequest>(this);
        button->onRewardFailed.Remove<&RvButtonVN::EndRequest>(this);
    }
    // Its answer can no longer reach us; a later video must not find it still waiting.
    awaitingVideo = false;
}

// Availability and the request -------------------------------------------------------------------------

void RvButtonVN::CopyAvailability()
{
    RvButton* button = rvButton.Get();
    AdsManager* manager = _adsManager.Get();
    if (button && manager)
        button->SetIsRvReady(manager->IsRewardedVideoAdAvailable(button->placementId));
}

void RvButtonVN::OnAvailabilityChanged(bool, AdInfo)
{
    // The event's own arguments come before the flag changes; the flag itself is read again
    // every frame.
    CopyAvailability();
}

void RvButtonVN::ShowRv()
{
    RvButton* button = rvButton.Get();
    AdsManager* manager = _adsManager.Get();
    if (!button || !manager)
        return;
    awaitingVideo = manager->ShowRewardedAd(_usePlacementId ? button->placementId : std::string());
}

void RvButtonVN::EndRequest()
{
    awaitingVideo = false;
}

// The video's answer -----------------------------------------------------------------------------------

void RvButtonVN::OnRewarded(AdInfo info)
{
    RvButton* button = rvButton.Get();
    if (!awaitingVideo || !button)
        return;
    if (_usePlacementId && info.PlacementId.value_or(std::string()) != button->placementId)
        return;
    awaitingVideo = false;
    button->GrantSuccessRv();
}

void RvButtonVN::OnShowFailed(AdInfo)
{
    RvButton* button = rvButton.Get();
    if (!awaitingVideo || !button)
        return;
    awaitingVideo = false;
    button->GrantFailRv();
}

void RvButtonVN::OnClosed(AdInfo)
{
    // A video that paid was answered by its reward, which comes before the close; one still
    // awaited here was closed before its end.
    RvButton* button = rvButton.Get();
    if (!awaitingVideo || !button)
        return;
    awaitingVideo = false;
    button->GrantFailRv();
}

void RvButtonVN::Describe(engine::TypeBuilder<RvButtonVN>& type)
{
    type.Inject("_adsManager", &RvButtonVN::_adsManager).Field("rvButton", &RvButtonVN::rvButton);
}

} // namespace Velloran::Monetization
