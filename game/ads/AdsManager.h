#pragma once
// The game's one gateway to the advertising service: keeps a banner, an interstitial and a
// rewarded ad requested (retrying failed loads with back-off), shows them on request, keeps the
// availability flags and turns the service's callbacks into the manager's own events.

#include <optional>
#include <string>
#include <string_view>

#include "engine/ads/AdData.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/scene/TypeRegistry.h"
#include "game/ads/AdInfo.h"
#include "game/ads/AdsSettings.h"

namespace engine {
class AdService;
}

namespace Velloran {

// Filled from a scene file:
//   "showLogs"            : log every step (true); "Rewarded ad loaded" is logged regardless
//   "showBannerWhenReady" : show the banner as soon as it has loaded (true)
//   "settings"            : "asset:" of a Velloran.AdsManagerSettings: the account key and the
//                           three ad unit ids (none: the ids stay "INSERT", a warning is logged)
//
// Only callbacks for the manager's own ad units count: another component of the run (the ad
// test panel) may show ads of other units through the same service, and their loads, shows and
// rewards are not this manager's. Log lines name an ad unit by its role ("RewardedAdUnitId"),
// never by its id.
class AdsManager final : public engine::Component
{
public:
    // Designer fields -----------------------------------------------------------------------------
    bool showLogs = true;
    bool showBannerWhenReady = true;

    // Placement of the rewarded offer in progress; none until set, "" after ResetPlacement.
    // The manager itself never reads them; the rewarded-video buttons compare the id.
    std::optional<std::string> activePlacementName;
    std::optional<std::string> activePlacementId;

    // Account configuration, copied from `settings` when the manager is created.
    std::string SdkKey;
    std::string BannerAdUnitId = "INSERT";
    std::string InterstitialAdUnitId = "INSERT";
    std::string RewardedAdUnitId = "INSERT";

    // Events: each is raised only when something listens ---------------------------------------
    engine::Event<> onAdsInitialized;
    // (available, info): raised before IsRewardedVideoAdAvailable changes.
    engine::Event<bool, AdInfo> onRewardedVideoAvailabilityChangedEvent;
    engine::Event<AdInfo> onRewardedVideoAdRewardedEvent;
    // PlacementId: the rewarded ad unit id.
    engine::Event<AdInfo> onRewardedVideoAdShowFailedEvent;
    // The rewarded ad on screen closed; after onRewardedVideoAdRewardedEvent when it paid, alone
    // when the player closed it early.
    engine::Event<AdInfo> onRewardedVideoAdClosedEvent;
    engine::Event<AdInfo> onInterstitialAdReadyEvent;
    engine::Event<AdInfo> onInterstitialAdShowSucceededEvent;
    // A failed load or a failed display; PlacementId: the interstitial ad unit id.
    engine::Event<AdInfo> onInterstitialAdLoadFailedEvent;
    // Raised when an interstitial is displayed (before onInterstitialAdShowSucceededEvent),
    // not when it closes.
    engine::Event<AdInfo> onInterstitialAdClosedEvent;

    // Operations ----------------------------------------------------------------------------------
    void SetPlacement(const std::string& placementName, const std::string& placementId);
    // Both active placement fields become "".
    void ResetPlacement();
    // The argument is not consulted: one rewarded ad unit serves every placement.
    bool IsRewardedVideoAdAvailable(const std::string& placementId) const;
    bool IsInterstitialAvailable() const;
    // Shows the rewarded ad when the service has one ready, passing the placement unchanged;
    // else logs "Rewarded Ad not ready" and does nothing more. True when the service was asked
    // to show, so the caller knows whether the ad's events are the answer to its request.
    bool ShowRewardedAd(const std::string& placementId);
    void ShowRewardedVideoAd(const std::string& placementName, const std::string& placementId);
    // Shows the interstitial when the service has one ready (the empty text: no placement);
    // else logs "Interstitial Ad not ready".
    void ShowInterstitialAd(const std::string& placementId);
    void LoadRewardedAd();
    void LoadInterstitial();
    // Info line when showLogs is set.
    void Log(std::string_view message) const;

    // Failed loads since the last successful one, per format.
    int InterstitialRetryAttempt() const { return _interstitialRetryAttempt; }
    int RewardedRetryAttempt() const { return _rewardedRetryAttempt; }

    // Lifecycle -----------------------------------------------------------------------------------
    void OnCreate() override;
    void OnEnabled() override;    // attaches the handlers, requests all three formats
    void OnStart() override;      // hands the account key to the service and starts it
    void OnDisabled() override;   // detaches the handlers; retries already scheduled stay

    static void Describe(engine::TypeBuilder<AdsManager>& type);

private:
    // The service, or null (logged once).
    engine::AdService* Service() const;
    void AttachHandlers(engine::AdService& service);
    void DetachHandlers(engine::AdService& service);
    void LoadBanner();
    void ShowBannerAd();
    void Initialize(const engine::AdStartInfo& configuration);
    // Counts one more failed load of a format and gives the wait before the next request.
    static float NextRetryDelay(int& attempt);

    // Rewarded handlers.
    void OnRewardedAdLoadedEvent(const std::string& adUnitId, const engine::AdDetails& details);
    void OnRewardedAdFailedEvent(const std::string& adUnitId, const engine::AdFailure& failure);
    void OnRewardedAdFailedToDisplayEvent(const std::string& adUnitId, const engine::AdFailure& failure,
                                          const engine::AdDetails& details);
    void OnRewardedAdDisplayedEvent(const std::string& adUnitId, const engine::AdDetails& details);
    void OnRewardedAdClickedEvent(const std::string& adUnitId, const engine::AdDetails& details);
    void OnRewardedAdDismissedEvent(const std::string& adUnitId, const engine::AdDetails& details);
    void OnRewardedAdReceivedRewardEvent(const std::string& adUnitId, const engine::AdPayout& reward,
                                         const engine::AdDetails& details);
    void OnRewardedAdRevenuePaidEvent(const std::string& adUnitId, const engine::AdDetails& details);
    // Interstitial handlers.
    void OnInterstitialLoadedEvent(const std::string& adUnitId, const engine::AdDetails& details);
    void OnInterstitialFailedEvent(const std::string& adUnitId, const engine::AdFailure& failure);
    void InterstitialFailedToDisplayEvent(const std::string& adUnitId, const engine::AdFailure& failure,
                                          const engine::AdDetails& details);
    void OnInterstitialDismissedEvent(const std::string& adUnitId, const engine::AdDetails& details);
    void OnInterstitialRevenuePaidEvent(const std::string& adUnitId, const engine::AdDetails& details);
    void OnInterstitialDisplayedEvent(const std::string& adUnitId, const engine::AdDetails& details);
    // Banner handlers.
    void OnBannerAdLoadedEvent(const std::string& adUnitId, const engine::AdDetails& details);
    void OnBannerAdFailedEvent(const std::string& adUnitId, const engine::AdFailure& failure);
    void OnBannerAdClickedEvent(const std::string& adUnitId, const engine::AdDetails& details);
    void OnBannerAdRevenuePaidEvent(const std::string& adUnitId, const engine::AdDetails& details);

    AdsManagerSettings* settings = nullptr;   // designer-set; assets live for the whole run
    int _interstitialRetryAttempt = 0;
    int _rewardedRetryAttempt = 0;
    bool _isRewardedAdAvailable = false;
    bool _isInterstitialAdAvailable = false;
    mutable bool reportedMissingService = false;
};

} // namespace Velloran
