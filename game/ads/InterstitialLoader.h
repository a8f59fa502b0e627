#pragma once
// Decides when an interstitial may be shown: a pacing timer of unscaled seconds that counts
// across launches, compared with 180 s until an interstitial was first requested and with the
// interval chosen at the last reset afterwards (60 s after an interstitial, 110 s after a
// granted rewarded video), beside whether the advertising manager has an interstitial loaded.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/scene/TypeRegistry.h"
#include "game/ads/AdInfo.h"

namespace Velloran {
class AdsManager;
}

namespace Velloran::Monetization {

// Filled from a scene file:
//   "placementName"            : placement of the interstitials it shows ("Default")
//   "firstInterstitialTimer"   : seconds before the first interstitial (180)
//   "defaultInterstitialTimer" : seconds between later ones (60)
//   "isDebug"                  : a show request also logs and resets the timer at once (true)
//   "interstitialReady"        : whether an interstitial is loaded, until the manager says (true)
// Injected: "_adsManager".
//
// Saved values (the key-value save store, one value per key): "is_timer" (float seconds),
// "is_first_time_shown" (bool), "progression_level" (int).
//
// Design note: the timer grows every frame but I keep it in memory and store it at most once a
// second of its growth, at a reset, and when the game pauses, quits, or this component is
// disabled or torn down. Storing it every frame cost a database transaction per frame; a
// process killed between writes loses under a second of pacing. The first-shown flag is read
// once at creation and written through at each request, since nothing else writes it.
class InterstitialLoader final : public engine::Component
{
public:
    // Designer fields -----------------------------------------------------------------------------
    std::string placementName = "Default";
    int firstInterstitialTimer = 180;     // seconds
    int defaultInterstitialTimer = 60;    // seconds
    bool isDebug = true;
    bool interstitialReady = true;

    // State shown for inspection --------------------------------------------------------------
    bool isInterstitialTimerReady = false;    // recomputed every frame
    float currentInterstitialTimer = 0.0f;    // seconds; the pacing timer as last set

    // Raised by ShowInterstitialAd; while enabled, this component's own Show is attached.
    engine::Event<> OnInterstitialShowStarted;

    // Operations ----------------------------------------------------------------------------------
    // The pacing interval has passed and an interstitial is loaded.
    bool CanShowInterstitial() const;
    // Requests an interstitial and records for good that one has been requested.
    void ShowInterstitialAd();
    // Restarts the count and chooses the next interval: `overloadedTime` seconds, or -1 for
    // defaultInterstitialTimer (before the first request, firstInterstitialTimer regardless);
    // 20 s less from progression level 3 on.
    void ResetInterstitialTimer(int overloadedTime);
    // Asks the manager to show an interstitial with placementName.
    void Show();
    void InterstitialStateChange(bool state);
    void ShowInterstitialComplete();
    int CurrentProgression() const;
    void SetCurrentProgression(int value);
    const std::string& PlacementName() const { return placementName; }

    // The pacing timer (seconds) and the interval in force once an interstitial was requested.
    float InterstitialTimer() const { return interstitialTimer; }
    int NextInterstitialTargetTimer() const { return _nextInterstitialTargetTimer; }

    // Lifecycle -----------------------------------------------------------------------------------
    void OnCreate() override;
    void OnEnabled() override;
    void OnStart() override;
    void OnTick() override;
    void OnDisabled() override;
    void OnAppPaused(bool paused) override;
    void OnAppQuitting() override;
    void OnTeardown() override;

    static void Describe(engine::TypeBuilder<InterstitialLoader>& type);

private:
    static constexpr const char* IsTimerKey = "is_timer";
    static constexpr const char* IsFirstTimeShownKey = "is_first_time_shown";
    static constexpr const char* ProgressionLevelKey = "progression_level";

    void SetInterstitialTimer(float value);
    void StoreTimer();
    void StoreUnstoredTime();   // StoreTimer when the timer grew since it was last stored
    void SetIsFirstTimeShown(bool value);
    // The interval a reset with `overloadedTime` chooses.
    int TargetFor(int overloadedTime) const;

    void OnInterstitialAdReadyEvent(AdInfo info);
    void OnInterstitialAdLoadFailedEvent(AdInfo info);
    void OnInterstitialAdShowSucceededEvent(AdInfo info);
    void OnInterstitialAdClosed(AdInfo info);

    engine::Handle<AdsManager> _adsManager;   // injected
    int _nextInterstitialTargetTimer = 0;     // seconds; never stored
    bool _successfulShow = false;
    float interstitialTimer = 0.0f;           // seconds; the stored "is_timer" plus what is not stored yet
    float unstoredSeconds = 0.0f;             // growth of the timer since it was last stored
    bool isFirstTimeShown = false;            // the stored "is_first_time_shown"
};

} // namespace Velloran::Monetization
