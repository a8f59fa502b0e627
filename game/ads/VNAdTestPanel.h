#pragma once
// A developer's screen for trying every format of the advertising service by hand, with ad
// units of its own: six buttons (interstitial, rewarded, rewarded interstitial, banner, medium
// rectangle, the service's test screen) and a status label per full-screen format.

#include <string>

#include "engine/ads/AdData.h"
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/ads/AdsSettings.h"

namespace engine {
class AdService;
}

namespace Velloran {

// Filled from a scene file:
//   "loadNextSceneOnInit" : once the service has started, load the next scene of the build (true)
//   "debugMode"           : once the service has started, set up all five formats (false)
//   "settings"            : "asset:" of a Velloran.VNAdTestPanelSettings: the panel's ad units
//   "showInterstitialButton", "showRewardedButton", "showRewardedInterstitialButton",
//   "showBannerButton", "showMRecButton", "mediationDebuggerButton" : "@Path" of the buttons;
//                           the banner and medium-rectangle buttons hold a text label below them
//   "interstitialStatusText", "rewardedStatusText", "rewardedInterstitialStatusText" : labels
//
// The panel does not start the service: another component of the run does (the advertising
// manager). Only callbacks for the panel's own ad units count, so the manager's ads in the same
// run leave its labels alone.
class VNAdTestPanel final : public engine::Component
{
public:
    // Designer fields -----------------------------------------------------------------------------
    bool loadNextSceneOnInit = true;
    bool debugMode = false;

    // The panel's ad units, copied from `settings` when the panel is created.
    std::string InterstitialAdUnitId;
    std::string RewardedAdUnitId;
    std::string RewardedInterstitialAdUnitId;
    std::string BannerAdUnitId;
    std::string MRecAdUnitId;

    engine::Handle<engine::Button> showInterstitialButton;
    engine::Handle<engine::Button> showRewardedButton;
    engine::Handle<engine::Button> showRewardedInterstitialButton;
    engine::Handle<engine::Button> showBannerButton;
    engine::Handle<engine::Button> showMRecButton;
    engine::Handle<engine::Button> mediationDebuggerButton;
    engine::Handle<engine::TextLabel> interstitialStatusText;
    engine::Handle<engine::TextLabel> rewardedStatusText;
    engine::Handle<engine::TextLabel> rewardedInterstitialStatusText;

    // Lifecycle -----------------------------------------------------------------------------------
    void OnCreate() override;     // copies the ad units
    void OnStart() override;      // button listeners, then the service's started callback
    void OnTeardown() override;   // with debugMode, detaches the format handlers

    static void Describe(engine::TypeBuilder<VNAdTestPanel>& type);

private:
    // The three full-screen formats behave alike.
    enum class Slot { Interstitial = 0, Rewarded = 1, RewardedInterstitial = 2 };

    engine::AdService* Service() const;
    void OnServiceStarted(const engine::AdStartInfo& configuration);
    void LoadNextScene();

    // Button handlers.
    void ShowInterstitial() { ShowFullScreen(Slot::Interstitial); }
    void ShowRewardedAd() { ShowFullScreen(Slot::Rewarded); }
    void ShowRewardedInterstitialAd() { ShowFullScreen(Slot::RewardedInterstitial); }
    void ToggleBannerVisibility();
    void ToggleMRecVisibility();
    void ShowTestScreen();

    // Set-up.
    void InitializeInterstitialAds();
    void InitializeRewardedAds();
    void InitializeRewardedInterstitialAds();
    void InitializeBannerAds();
    void InitializeMRecAds();
    // Attaches (or detaches) each format's handlers, in the set-up's order.
    void ConnectInterstitial(engine::AdService& service, bool attach);
    void ConnectRewarded(engine::AdService& service, bool attach);
    void ConnectRewardedInterstitial(engine::AdService& service, bool attach);
    void ConnectBanner(engine::AdService& service, bool attach);
    void ConnectMRec(engine::AdService& service, bool attach);
    template <auto Method, class E>
    void Connect(E& event, bool attach)
    {
        if (attach)
            event.template Add<Method>(this);
        else
            event.template Remove<Method>(this);
    }

    // Load operations.
    void LoadInterstitial() { Load(Slot::Interstitial); }
    void LoadRewardedAd() { Load(Slot::Rewarded); }
    void LoadRewardedInterstitialAd() { Load(Slot::RewardedInterstitial); }

    // What the three full-screen formats share.
    std::string& AdUnitIdOf(Slot slot);
    engine::Handle<engine::TextLabel>& StatusTextOf(Slot slot);
    int& RetryAttemptOf(Slot slot);
    void SetStatus(Slot slot, const std::string& text);
    void Load(Slot slot);
    void ShowFullScreen(Slot slot);
    void Loaded(Slot slot, const std::string& adUnitId);
    void LoadFailed(Slot slot, const std::string& adUnitId, const engine::AdFailure& failure);
    void DisplayFailed(Slot slot, const std::string& adUnitId, const engine::AdFailure& failure);
    void Dismissed(Slot slot, const std::string& adUnitId);
    void LogFor(Slot slot, const std::string& adUnitId, const char* what);

    // Interstitial handlers.
    void OnInterstitialLoadedEvent(const std::string& id, const engine::AdDetails&) { Loaded(Slot::Interstitial, id); }
    void OnInterstitialFailedEvent(const std::string& id, const engine::AdFailure& failure)
    {
        LoadFailed(Slot::Interstitial, id, failure);
    }
    void InterstitialFailedToDisplayEvent(const std::string& id, const engine::AdFailure& failure, const engine::AdDetails&)
    {
        DisplayFailed(Slot::Interstitial, id, failure);
    }
    void OnInterstitialDismissedEvent(const std::string& id, const engine::AdDetails&) { Dismissed(Slot::Interstitial, id); }
    void OnInterstitialRevenuePaidEvent(const std::string& id, const engine::AdDetails&)
    {
        LogFor(Slot::Interstitial, id, " revenue paid");
    }
    // Rewarded handlers.
    void OnRewardedAdLoadedEvent(const std::string& id, const engine::AdDetails&) { Loaded(Slot::Rewarded, id); }
    void OnRewardedAdFailedEvent(const std::string& id, const engine::AdFailure& failure)
    {
        LoadFailed(Slot::Rewarded, id, failure);
    }
    void OnRewardedAdFailedToDisplayEvent(const std::string& id, const engine::AdFailure& failure, const engine::AdDetails&)
    {
        DisplayFailed(Slot::Rewarded, id, failure);
    }
    void OnRewardedAdDisplayedEvent(const std::string& id, const engine::AdDetails&) { LogFor(Slot::Rewarded, id, " displayed"); }
    void OnRewardedAdClickedEvent(const std::string& id, const engine::AdDetails&) { LogFor(Slot::Rewarded, id, " clicked"); }
    void OnRewardedAdDismissedEvent(const std::string& id, const engine::AdDetails&) { Dismissed(Slot::Rewarded, id); }
    void OnRewardedAdReceivedRewardEvent(const std::string& id, const engine::AdPayout&, const engine::AdDetails&)
    {
        LogFor(Slot::Rewarded, id, " received reward");
    }
    void OnRewardedAdRevenuePaidEvent(const std::string& id, const engine::AdDetails&)
    {
        LogFor(Slot::Rewarded, id, " revenue paid");
    }
    // Rewarded interstitial handlers.
    void OnRewardedInterstitialAdLoadedEvent(const std::string& id, const engine::AdDetails&)
    {
        Loaded(Slot::RewardedInterstitial, id);
    }
    void OnRewardedInterstitialAdFailedEvent(const std::string& id, const engine::AdFailure& failure)
    {
        LoadFailed(Slot::RewardedInterstitial, id, failure);
    }
    void OnRewardedInterstitialAdFailedToDisplayEvent(const std::string& id, const engine::AdFailure& failure,
                                                      const engine::AdDetails&)
    {
        DisplayFailed(Slot::RewardedInterstitial, id, failure);
    }
    void OnRewardedInterstitialAdDisplayedEvent(const std::string& id, const engine::AdDetails&)
    {
        LogFor(Slot::RewardedInterstitial, id, " displayed");
    }
    void OnRewardedInterstitialAdClickedEvent(const std::string& id, const engine::AdDetails&)
    {
        LogFor(Slot::RewardedInterstitial, id, " clicked");
    }
    void OnRewardedInterstitialAdDismissedEvent(const std::string& id, const engine::AdDetails&)
    {
        Dismissed(Slot::RewardedInterstitial, id);
    }
    void OnRewardedInterstitialAdReceivedRewardEvent(const std::string& id, const engine::AdPayout&, const engine::AdDetails&)
    {
        LogFor(Slot::RewardedInterstitial, id, " received reward");
    }
    void OnRewardedInterstitialAdRevenuePaidEvent(const std::string& id, const engine::AdDetails&)
    {
        LogFor(Slot::RewardedInterstitial, id, " revenue paid");
    }
    // Banner and medium-rectangle handlers.
    void OnBannerAdLoadedEvent(const std::string& id, const engine::AdDetails&);
    void OnBannerAdFailedEvent(const std::string& id, const engine::AdFailure& failure);
    void OnBannerAdClickedEvent(const std::string& id, const engine::AdDetails&);
    void OnBannerAdRevenuePaidEvent(const std::string& id, const engine::AdDetails&);
    void OnMRecAdLoadedEvent(const std::string& id, const engine::AdDetails&);
    void OnMRecAdFailedEvent(const std::string& id, const engine::AdFailure& failure);
    void OnMRecAdClickedEvent(const std::string& id, const engine::AdDetails&);
    void OnMRecAdRevenuePaidEvent(const std::string& id, const engine::AdDetails&);

    // Shows or hides a view; relabels the first text label below its button.
    void Toggle(engine::AdFormat format, const std::string& adUnitId, bool& showing, engine::Handle<engine::Button>& button,
                const char* buttonField, const char* showText, const char* hideText);

    VNAdTestPanelSettings* settings = nullptr;   // designer-set; assets live for the whole run
    bool isBannerShowing = false;
    bool isMRecShowing = false;
    int interstitialRetryAttempt = 0;
    int rewardedRetryAttempt = 0;
    int rewardedInterstitialRetryAttempt = 0;
    mutable bool reportedMissingService = false;
};

} // namespace Velloran
