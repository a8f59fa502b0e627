/*
 * Paces interstitials by counting unscaled seconds against an interval and combining the result
 * with the ready state reported by AdsManager. The count is saved about once a second and again on
 * disable, pause, quit and teardown, so it carries over between runs. A show request travels
 * through the component's own event to the manager, whose events then report the display, restart
 * the count and pick the next interval.
 */
#include "game/ads/InterstitialLoader.h"

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/store/SaveStore.h"
#include "game/ads/AdsManager.h"

namespace Velloran::Monetization {

// Lifecycle --------------------------------------------------------------------------------------------

void InterstitialLoader::OnCreate()
{
    float stored = engine::SaveStore::Load<float>(IsTimerKey, 0.0f);
    // A NaN has to be caught here: it stays NaN whatever is added to it and compares false with
    // every interval, so no interstitial would ever come due.
    if (!std::isfinite(stored) || stored < 0.0f)
    {
        engine::Log::Warning(std::string("InterstitialLoader on '") + GetObject().Path() + "': the stored \"" +
                             IsTimerKey + "\" is not a time; the pacing count starts again from 0");
        stored = 0.0f;
    }
    SetInterstitialTimer(stored);
    // Loaded before TargetFor is called, because TargetFor reads this flag to choose between the
    // first and the default interval.
    isFirstTimeShown = engine::SaveStore::Load<bool>(IsFirstTimeShownKey, false);
    // The interval in force is not stored. Once an interstitial was requested in an earlier
    // run, the stored timer counts against the default interval; starting from 0 instead made
    // every launch show an interstitial at its first chance.
    if (isFirstTimeShown)
        _nextInterstitialTargetTimer = TargetFor(-1);
}

void InterstitialLoader::OnEnabled()
{
    if (AdsManager* manager = _adsManager.Get())
    {
        manager->onInterstitialAdReadyEvent.Add<&InterstitialLoader::OnInterstitialAdReadyEvent>(this);
        manager->onInterstitialAdShowSucceededEvent.Add<&InterstitialLoader::OnInterstitialAdShowSucceededEvent>(this);
        manager->onInterstitialAdLoadFailedEvent.Add<&InterstitialLoader::OnInterstitialAdLoadFailedEvent>(this);
    }
    // The component listens to its own event, so ShowInterstitialAd reaches the manager only while
    // this component is enabled.
    OnInterstitialShowStarted.Add<&InterstitialLoader::Show>(this);
    if (AdsManager* manager = _adsManager.Get())
        manager->onInterstitialAdClosedEvent.Add<&InterstitialLoader::OnInterstitialAdClosed>(this);
}

void InterstitialLoader::OnStart()
{
    // An ad may have become ready before this component subscribed, so the manager's flag is read
    // once to catch up.
    if (AdsManager* manager = _adsManager.Get(); manager && manager->IsInterstitialAvailable())
        interstitialReady = true;
}

void InterstitialLoader::OnTick()
{
    // Unscaled time keeps the count running when the game is slowed down or its time scale is 0.
    float step = engine::Time::UnscaledFrameSeconds();
    SetInterstitialTimer(interstitialTimer + step);
    unstoredSeconds += step;
    // Writing once a second instead of every frame spares the store; at 60 frames per second that
    // is about one write in 60 frames.
    if (unstoredSeconds >= 1.0f)
        StoreTimer();
    // Until the first request the count runs against firstInterstitialTimer, afterwards against
    // the interval that TargetFor last gave.
    int interval = isFirstTimeShown ? _nextInterstitialTargetTimer : firstInterstitialTimer;
    isInterstitialTimerReady = interstitialTimer >= static_cast<float>(interval);
}

void InterstitialLoader::OnDisabled()
{
    if (AdsManager* manager = _adsManager.Get())
    {
        manager->onInterstitialAdReadyEvent.Remove<&InterstitialLoader::OnInterstitialAdReadyEvent>(this);
        manager->onInterstitialAdShowSucceededEvent.Remove<&InterstitialLoader::OnInterstitialAdShowSucceededEvent>(this);
        manager->onInterstitialAdLoadFailedEvent.Remove<&InterstitialLoader::OnInterstitialAdLoadFailedEvent>(this);
    }
    OnInterstitialShowStarted.Remove<&InterstitialLoader::Show>(this);
    if (AdsManager* manager = _adsManager.Get())
        manager->onInterstitialAdClosedEvent.Remove<&InterstitialLoader::OnInterstitialAdClosed>(this);
    // The timer does not grow while disabled, so what it reached is stored now.
    StoreUnstoredTime();
}

void InterstitialLoader::OnAppPaused(bool paused)
{
    // A paused app may be killed without another frame.
    if (paused)
        StoreUnstoredTime();
}

void InterstitialLoader::OnAppQuitting()
{
    StoreUnstoredTime();
}

void InterstitialLoader::OnTeardown()
{
    StoreUnstoredTime();
}

// Stored values ----------------------------------------------------------------------------------------

void InterstitialLoader::SetInterstitialTimer(float value)
{
    interstitialTimer = value;
    currentInterstitialTimer = value;
}

void InterstitialLoader::StoreTimer()
{
    engine::SaveStore::Save(IsTimerKey, interstitialTimer);
    unstoredSeconds = 0.0f;
}

void InterstitialLoader::StoreUnstoredTime()
{
    // Skips the write when nothing was added since the last one, as when the app quits right after
    // a pause.
    if (unstoredSeconds > 0.0f)
        StoreTimer();
}

void InterstitialLoader::SetIsFirstTimeShown(bool value)
{
    isFirstTimeShown = value;
    engine::SaveStore::Save(IsFirstTimeShownKey, value);
}

int InterstitialLoader::CurrentProgression() const
{
    // Read from the store on each call, so a newly saved level counts the next time an interval is
    // chosen.
    return engine::SaveStore::Load<int>(ProgressionLevelKey, 0);
}

void InterstitialLoader::SetCurrentProgression(int value)
{
    engine::SaveStore::Save(ProgressionLevelKey, value);
}

// Pacing -----------------------------------------------------------------------------------------------

bool InterstitialLoader::CanShowInterstitial() const
{
    // Both are needed: the interval has passed as of the last tick, and an ad is ready.
    return isInterstitialTimerReady && interstitialReady;
}

// The value -1 stands for the default interval; any other value replaces it, but only once a first
// interstitial was requested. With a default of 60, a stored progression of 2 leaves 60 and a
// progression of 3 gives 40, while an override of 90 at progression 3 gives 70. A result of 0 or
// less is reached at the next tick.
int InterstitialLoader::TargetFor(int overloadedTime) const
{
    int target = firstInterstitialTimer;
    if (isFirstTimeShown)
        target = overloadedTime == -1 ? defaultInterstitialTimer : overloadedTime;
    // The lower bound keeps the subtraction from overflowing for very small overrides.
    if (CurrentProgression() > 2 && target >= std::numeric_limits<int>::min() + 20)
        target -= 20;
    return target;
}

void InterstitialLoader::ResetInterstitialTimer(int overloadedTime)
{
    SetInterstitialTimer(0.0f);
    // A reset is stored at once: it is the value a relaunch must find.
    StoreTimer();
    _nextInterstitialTargetTimer = TargetFor(overloadedTime);
}

void InterstitialLoader::ShowInterstitialAd()
{
    if (OnInterstitialShowStarted.HasListeners())
        OnInterstitialShowStarted.Invoke();
    // Set and saved on the request itself, without waiting to hear that an ad was displayed.
    SetIsFirstTimeShown(true);
    if (isDebug)
    {
        engine::Log::Info("Interstitial Showed");
        // In debug mode the count restarts here, so pacing can be tried without an ad being
        // displayed.
        ResetInterstitialTimer(-1);
    }
}

void InterstitialLoader::Show()
{
    if (AdsManager* manager = _adsManager.Get())
        manager->ShowInterstitialAd(placementName);
    _successfulShow = false;
}

void InterstitialLoader::InterstitialStateChange(bool state)
{
    interstitialReady = state;
}

void InterstitialLoader::ShowInterstitialComplete()
{
    ResetInterstitialTimer(-1);
}

// The manager's events -------------------------------------------------------------------------------

void InterstitialLoader::OnInterstitialAdReadyEvent(AdInfo)
{
    interstitialReady = true;
}

void InterstitialLoader::OnInterstitialAdLoadFailedEvent(AdInfo)
{
    // Raised for failed loads and failed displays alike.
    interstitialReady = false;
}

void InterstitialLoader::OnInterstitialAdShowSucceededEvent(AdInfo)
{
    _successfulShow = true;
}

void InterstitialLoader::OnInterstitialAdClosed(AdInfo)
{
    // The manager raises this as the interstitial is displayed.
    ResetInterstitialTimer(-1);
}

void InterstitialLoader::Describe(engine::TypeBuilder<InterstitialLoader>& type)
{
    // These strings are the names designer data uses. The manager is injected, not set as a field,
    // and the code above checks it for null before each use.
    type.Inject("_adsManager", &InterstitialLoader::_adsManager)
        .Field("placementName", &InterstitialLoader::placementName)
        .Field("firstInterstitialTimer", &InterstitialLoader::firstInterstitialTimer)
        .Field("defaultInterstitialTimer", &InterstitialLoader::defaultInterstitialTimer)
        .Field("isDebug", &InterstitialLoader::isDebug)
        .Field("interstitialReady", &InterstitialLoader::interstitialReady)
        .Operation("ShowInterstitialAd", &InterstitialLoader::ShowInterstitialAd)
        .Operation("ResetInterstitialTimer", &InterstitialLoader::ResetInterstitialTimer)
        .Operation("InterstitialStateChange", &InterstitialLoader::InterstitialStateChange)
        .Operation("ShowInterstitialComplete", &InterstitialLoader::ShowInterstitialComplete);
}

} // namespace Velloran::Monetization
