/*
 * Drives the banner, interstitial and rewarded ad units through the engine's ad service. Enabling
 * attaches the handlers and sends the first requests, starting hands over the account key, and the
 * service's started callback requests all three again. From then on the full-screen formats run on
 * callbacks: a load sets the availability flag and ends the retry series, a failed load schedules
 * a new request, and a closed ad asks for the next one. Each ad handler first compares the
 * reported unit id with the manager's own, so the ids must stay the same between a request and its
 * answer.
 */
#include "game/ads/AdsManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/ads/AdService.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace Velloran {

namespace {

using engine::AdFormat;

// The roles of the manager's ad units, as the log names them in place of their ids.
constexpr const char* RewardedRole = "RewardedAdUnitId";

std::string CodeName(const engine::AdFailure& failure)
{
    return std::string(engine::AdFailureCodeName(failure.code));
}

// Hands the placement on just as the service gave it, so an ad without one reaches listeners with
// no placement rather than an empty name.
AdInfo InfoOf(const engine::AdDetails& details)
{
    return AdInfo{details.placement};
}

} // namespace

// Lifecycle --------------------------------------------------------------------------------------------

void AdsManager::OnCreate()
{
    if (!settings)
    {
        engine::Log::Warning("AdsManager on '" + GetObject().Path() +
                             "' has no settings; its ad units stay placeholders and no ad will load");
        return;
    }
    // These are copies, so a later change to the settings asset does not reach the ids used by
    // requests and handler checks.
    SdkKey = settings->SdkKey;
    BannerAdUnitId = settings->BannerAdUnitId;
    InterstitialAdUnitId = settings->InterstitialAdUnitId;
    RewardedAdUnitId = settings->RewardedAdUnitId;
}

void AdsManager::OnEnabled()
{
    // Attached ahead of the requests below, so that an answer to them finds its handler in place.
    if (engine::AdService* service = Service())
        AttachHandlers(*service);
    // These go out before the service has started; it holds them until then.
    LoadRewardedAd();
    LoadInterstitial();
    LoadBanner();
}

void AdsManager::OnStart()
{
    engine::AdService* service = Service();
    if (!service)
        return;
    // The key goes in before Start, because the service needs to know the account when it begins.
    service->SetAccountKey(SdkKey);
    service->Start();
}

void AdsManager::OnDisabled()
{
    if (engine::AdService* service = Service())
        DetachHandlers(*service);
}

// Looks the service up on every call instead of keeping a pointer, so each caller has to test for
// null. The warning appears once per manager: the flag is mutable so this const method can set it,
// and nothing sets it back.
engine::AdService* AdsManager::Service() const
{
    engine::AdService* service = engine::AdService::Find();
    if (!service && !reportedMissingService)
    {
        reportedMissingService = true;
        engine::Log::Warning("AdsManager on '" + GetObject().Path() + "': the engine runs without an ad service; no ad will show");
    }
    return service;
}

// Binds the handlers to this object. Every Add here has a matching Remove in DetachHandlers, so a
// new handler needs a line in both; added here alone, it would stay bound after the manager is
// disabled.
void AdsManager::AttachHandlers(engine::AdService& service)
{
    engine::FullScreenAdEvents& rewarded = service.FullScreenEvents(AdFormat::Rewarded);
    engine::FullScreenAdEvents& interstitial = service.FullScreenEvents(AdFormat::Interstitial);
    engine::AdViewEvents& banner = service.ViewEvents(AdFormat::Banner);

    service.Started.Add<&AdsManager::Initialize>(this);
    rewarded.Loaded.Add<&AdsManager::OnRewardedAdLoadedEvent>(this);
    rewarded.LoadFailed.Add<&AdsManager::OnRewardedAdFailedEvent>(this);
    rewarded.DisplayFailed.Add<&AdsManager::OnRewardedAdFailedToDisplayEvent>(this);
    rewarded.Displayed.Add<&AdsManager::OnRewardedAdDisplayedEvent>(this);
    rewarded.Clicked.Add<&AdsManager::OnRewardedAdClickedEvent>(this);
    rewarded.Hidden.Add<&AdsManager::OnRewardedAdDismissedEvent>(this);
    rewarded.RewardEarned.Add<&AdsManager::OnRewardedAdReceivedRewardEvent>(this);
    rewarded.RevenuePaid.Add<&AdsManager::OnRewardedAdRevenuePaidEvent>(this);
    // The interstitial's clicks are not followed.
    interstitial.Loaded.Add<&AdsManager::OnInterstitialLoadedEvent>(this);
    interstitial.LoadFailed.Add<&AdsManager::OnInterstitialFailedEvent>(this);
    interstitial.DisplayFailed.Add<&AdsManager::InterstitialFailedToDisplayEvent>(this);
    interstitial.Hidden.Add<&AdsManager::OnInterstitialDismissedEvent>(this);
    interstitial.RevenuePaid.Add<&AdsManager::OnInterstitialRevenuePaidEvent>(this);
    interstitial.Displayed.Add<&AdsManager::OnInterstitialDisplayedEvent>(this);
    banner.Loaded.Add<&AdsManager::OnBannerAdLoadedEvent>(this);
    banner.LoadFailed.Add<&AdsManager::OnBannerAdFailedEvent>(this);
    banner.Clicked.Add<&AdsManager::OnBannerAdClickedEvent>(this);
    banner.RevenuePaid.Add<&AdsManager::OnBannerAdRevenuePaidEvent>(this);
}

// Removes the same pairs of member function and object that AttachHandlers added. Afterwards none
// of these service events reaches the manager until it is enabled again.
void AdsManager::DetachHandlers(engine::AdService& service)
{
    engine::FullScreenAdEvents& rewarded = service.FullScreenEvents(AdFormat::Rewarded);
    engine::FullScreenAdEvents& interstitial = service.FullScreenEvents(AdFormat::Interstitial);
    engine::AdViewEvents& banner = service.ViewEvents(AdFormat::Banner);

    service.Started.Remove<&AdsManager::Initialize>(this);
    rewarded.Loaded.Remove<&AdsManager::OnRewardedAdLoadedEvent>(this);
    rewarded.LoadFailed.Remove<&AdsManager::OnRewardedAdFailedEvent>(this);
    rewarded.DisplayFailed.Remove<&AdsManager::OnRewardedAdFailedToDisplayEvent>(this);
    rewarded.Displayed.Remove<&AdsManager::OnRewardedAdDisplayedEvent>(this);
    rewarded.Clicked.Remove<&AdsManager::OnRewardedAdClickedEvent>(this);
    rewarded.Hidden.Remove<&AdsManager::OnRewardedAdDismissedEvent>(this);
    rewarded.RewardEarned.Remove<&AdsManager::OnRewardedAdReceivedRewardEvent>(this);
    rewarded.RevenuePaid.Remove<&AdsManager::OnRewardedAdRevenuePaidEvent>(this);
    interstitial.Loaded.Remove<&AdsManager::OnInterstitialLoadedEvent>(this);
    interstitial.LoadFailed.Remove<&AdsManager::OnInterstitialFailedEvent>(this);
    interstitial.DisplayFailed.Remove<&AdsManager::InterstitialFailedToDisplayEvent>(this);
    interstitial.Hidden.Remove<&AdsManager::OnInterstitialDismissedEvent>(this);
    interstitial.RevenuePaid.Remove<&AdsManager::OnInterstitialRevenuePaidEvent>(this);
    interstitial.Displayed.Remove<&AdsManager::OnInterstitialDisplayedEvent>(this);
    banner.Loaded.Remove<&AdsManager::OnBannerAdLoadedEvent>(this);
    banner.LoadFailed.Remove<&AdsManager::OnBannerAdFailedEvent>(this);
    banner.Clicked.Remove<&AdsManager::OnBannerAdClickedEvent>(this);
    banner.RevenuePaid.Remove<&AdsManager::OnBannerAdRevenuePaidEvent>(this);
}

// Runs when the service reports that it has started. Listeners hear of it first, then all three
// formats are requested again, in addition to the requests OnEnabled sent.
void AdsManager::Initialize(const engine::AdStartInfo&)
{
    Log("AdsManager Initialized");
    if (onAdsInitialized.HasListeners())
        onAdsInitialized.Invoke();
    LoadInterstitial();
    LoadBanner();
    LoadRewardedAd();
}

// Operations -----------------------------------------------------------------------------------------

void AdsManager::SetPlacement(const std::string& placementName, const std::string& placementId)
{
    // Both fields hold a value after this, even for empty arguments, which is different from the
    // none they start with.
    activePlacementName = placementName;
    activePlacementId = placementId;
}

void AdsManager::ResetPlacement()
{
    // The optionals stay filled here, so a has_value() test cannot tell a reset placement from a
    // real one; compare the text instead.
    activePlacementName = std::string();
    activePlacementId = std::string();
}

bool AdsManager::IsRewardedVideoAdAvailable(const std::string&) const
{
    // This is the manager's own flag, raised by a load and lowered by a failed load or a display.
    return _isRewardedAdAvailable;
}

bool AdsManager::IsInterstitialAvailable() const
{
    // Raised by a load; lowered by a display, a failed display or a dismissal.
    return _isInterstitialAdAvailable;
}

bool AdsManager::ShowRewardedAd(const std::string& placementId)
{
    // The service's answer decides, not the availability flag.
    engine::AdService* service = Service();
    // The null test comes first, so a run without a service takes the same "not ready" path as an
    // ad that has not loaded.
    if (!service || !service->IsAdReady(AdFormat::Rewarded, RewardedAdUnitId))
    {
        Log("Rewarded Ad not ready");
        return false;
    }
    Log("Showing Rewarded Ad");
    service->PresentAd(AdFormat::Rewarded, RewardedAdUnitId, placementId);
    // True says only that the show was requested. Whether the ad appears is told by the displayed
    // and failed-to-display handlers.
    return true;
}

// The name is ignored and the result of ShowRewardedAd is dropped. A caller that must know whether
// the show was requested should call ShowRewardedAd itself.
void AdsManager::ShowRewardedVideoAd(const std::string&, const std::string& placementId)
{
    ShowRewardedAd(placementId);
}

void AdsManager::ShowInterstitialAd(const std::string& placementId)
{
    engine::AdService* service = Service();
    if (!service || !service->IsAdReady(AdFormat::Interstitial, InterstitialAdUnitId))
    {
        Log("Interstitial Ad not ready");
        return;
    }
    Log("Showing interstitial Ad");
    // Unlike the rewarded path, an empty text becomes none here, so the service is given no
    // placement instead of one named "".
    std::optional<std::string> placement;
    if (!placementId.empty())
        placement = placementId;
    service->PresentAd(AdFormat::Interstitial, InterstitialAdUnitId, placement);
}

// Only sends the request. The answer comes through OnRewardedAdLoadedEvent or
// OnRewardedAdFailedEvent, and the latter leads back here after a delay.
void AdsManager::LoadRewardedAd()
{
    Log("Loading Rewarded");
    if (engine::AdService* service = Service())
        service->RequestAd(AdFormat::Rewarded, RewardedAdUnitId);
}

void AdsManager::LoadInterstitial()
{
    Log("Loading Interstitial");
    if (engine::AdService* service = Service())
        service->RequestAd(AdFormat::Interstitial, InterstitialAdUnitId);
}

void AdsManager::LoadBanner()
{
    Log("Loading Banner");
    if (engine::AdService* service = Service())
    {
        // Creating the view and showing it are separate steps: ShowBannerAd makes it visible once
        // OnBannerAdLoadedEvent has run.
        service->CreateView(AdFormat::Banner, BannerAdUnitId, engine::AdViewAnchor::Bottom);
        service->SetViewBackground(AdFormat::Banner, BannerAdUnitId, engine::Color(0.0f, 0.0f, 0.0f, 1.0f));
    }
}

void AdsManager::ShowBannerAd()
{
    Log("Show Banner Ad");
    if (engine::AdService* service = Service())
        service->SetViewVisible(AdFormat::Banner, BannerAdUnitId, true);
}

void AdsManager::Log(std::string_view message) const
{
    // The flag is tested after the caller has built the text, so switching logs off saves the
    // output but not the string work.
    if (showLogs)
        engine::Log::Info(message);
}

// Counts the failure first and derives the wait from the new count. A counter at 0 becomes 1 and
// gives 2 s, the fifth failure in a row gives 32 s, and the seventh is counted as 7 but held at
// 2^6 = 64 s. The counter belongs to the caller and returns to 0 in that format's loaded handler.
float AdsManager::NextRetryDelay(int& attempt)
{
    // Stops at the largest int, because counting past it would be signed overflow.
    if (attempt < std::numeric_limits<int>::max())
        ++attempt;
    // 2, 4, 8, 16, 32 s, then 64 s for every later failure.
    double delay = std::pow(2.0, std::min(6, attempt));
    return static_cast<float>(delay);
}

// Rewarded handlers ----------------------------------------------------------------------------------

void AdsManager::OnRewardedAdLoadedEvent(const std::string& adUnitId, const engine::AdDetails& details)
{
    // The check stands ahead of every state change, so a load of some other unit cannot reset the
    // retry count or raise the flag.
    if (adUnitId != RewardedAdUnitId)
        return;
    engine::Log::Info("Rewarded ad loaded");
    _rewardedRetryAttempt = 0;
    // During this call IsRewardedVideoAdAvailable still returns the old value, so a listener
    // should go by the argument it is given.
    if (onRewardedVideoAvailabilityChangedEvent.HasListeners())
        onRewardedVideoAvailabilityChangedEvent.Invoke(true, InfoOf(details));
    _isRewardedAdAvailable = true;
}

void AdsManager::OnRewardedAdFailedEvent(const std::string& adUnitId, const engine::AdFailure& failure)
{
    if (adUnitId != RewardedAdUnitId)
        return;
    // Moves the counter on as well as giving the delay, so it must be called once per failure.
    float delay = NextRetryDelay(_rewardedRetryAttempt);
    Log("Rewarded ad failed to load with error code: " + CodeName(failure));
    if (onRewardedVideoAvailabilityChangedEvent.HasListeners())
        onRewardedVideoAvailabilityChangedEvent.Invoke(false, AdInfo{});
    _isRewardedAdAvailable = false;
    // If this later request fails too, the callback lands here again with a longer delay. The
    // number of retries has no limit; a successful load ends the series.
    Invoke("LoadRewardedAd", [this] { LoadRewardedAd(); }, delay);
}

void AdsManager::OnRewardedAdFailedToDisplayEvent(const std::string& adUnitId, const engine::AdFailure& failure,
                                                  const engine::AdDetails&)
{
    if (adUnitId != RewardedAdUnitId)
        return;
    Log("Rewarded ad failed to display with error code: " + CodeName(failure));
    if (onRewardedVideoAdShowFailedEvent.HasListeners())
        onRewardedVideoAdShowFailedEvent.Invoke(AdInfo{adUnitId});
    // The replacement is requested at once, without back-off. Waiting begins only if that load
    // fails as well.
    LoadRewardedAd();
}

void AdsManager::OnRewardedAdDisplayedEvent(const std::string& adUnitId, const engine::AdDetails&)
{
    if (adUnitId != RewardedAdUnitId)
        return;
    Log(std::string("Rewarded ad displayed. Ad ID: ") + RewardedRole);
    // The ad on screen cannot be offered a second time, so listeners are told false here. True
    // comes back with the next OnRewardedAdLoadedEvent.
    if (onRewardedVideoAvailabilityChangedEvent.HasListeners())
        onRewardedVideoAvailabilityChangedEvent.Invoke(false, AdInfo{});
    _isRewardedAdAvailable = false;
}

void AdsManager::OnRewardedAdClickedEvent(const std::string& adUnitId, const engine::AdDetails&)
{
    if (adUnitId != RewardedAdUnitId)
        return;
    Log(std::string("Rewarded ad clicked. Ad ID: ") + RewardedRole);
}

void AdsManager::OnRewardedAdDismissedEvent(const std::string& adUnitId, const engine::AdDetails& details)
{
    if (adUnitId != RewardedAdUnitId)
        return;
    Log(std::string("Rewarded ad dismissed. Ad ID: ") + RewardedRole);
    // A button still waiting for its reward learns here that none came.
    if (onRewardedVideoAdClosedEvent.HasListeners())
        onRewardedVideoAdClosedEvent.Invoke(InfoOf(details));
    // Listeners are told first, then the next ad is requested, so that it can load while the game
    // goes on.
    LoadRewardedAd();
}

// The reward has its own callback, separate from the dismissal. Raising the event here and not on
// closing keeps an ad that was closed early from paying.
void AdsManager::OnRewardedAdReceivedRewardEvent(const std::string& adUnitId, const engine::AdPayout&,
                                                 const engine::AdDetails& details)
{
    if (adUnitId != RewardedAdUnitId)
        return;
    Log(std::string("Rewarded ad received reward. Ad ID: ") + RewardedRole);
    // The reward's label and amount stay with the service: the offer decides what it pays.
    if (onRewardedVideoAdRewardedEvent.HasListeners())
        onRewardedVideoAdRewardedEvent.Invoke(InfoOf(details));
}

// Only logs that a payment was reported; the details are not read.
void AdsManager::OnRewardedAdRevenuePaidEvent(const std::string& adUnitId, const engine::AdDetails&)
{
    if (adUnitId != RewardedAdUnitId)
        return;
    Log("Rewarded ad revenue paid");
}

// Interstitial handlers ------------------------------------------------------------------------------

void AdsManager::OnInterstitialLoadedEvent(const std::string& adUnitId, const engine::AdDetails& details)
{
    if (adUnitId != InterstitialAdUnitId)
        return;
    Log("Interstitial ad is ready to be shown. The service's ready check for the interstitial ad unit will now "
        "return 'true'");
    // A load ends the series of failures, so the next failure waits 2 s again.
    _interstitialRetryAttempt = 0;
    if (onInterstitialAdReadyEvent.HasListeners())
        onInterstitialAdReadyEvent.Invoke(InfoOf(details));
    _isInterstitialAdAvailable = true;
}

void AdsManager::OnInterstitialFailedEvent(const std::string& adUnitId, const engine::AdFailure& failure)
{
    if (adUnitId != InterstitialAdUnitId)
        return;
    // The delay is a whole number of seconds, so the cast for the log loses nothing: a third
    // failure in a row prints "8s".
    float delay = NextRetryDelay(_interstitialRetryAttempt);
    Log("Interstitial Load failed: " + CodeName(failure) + "\nRetrying in " +
        std::to_string(static_cast<int>(delay)) + "s...");
    Log("Interstitial failed to load with error code: " + CodeName(failure));
    if (onInterstitialAdLoadFailedEvent.HasListeners())
        onInterstitialAdLoadFailedEvent.Invoke(AdInfo{adUnitId});
    // Interstitial failures are counted apart from rewarded ones, so trouble with one format does
    // not lengthen the wait of the other.
    Invoke("LoadInterstitial", [this] { LoadInterstitial(); }, delay);
}

void AdsManager::InterstitialFailedToDisplayEvent(const std::string& adUnitId, const engine::AdFailure& failure,
                                                  const engine::AdDetails&)
{
    if (adUnitId != InterstitialAdUnitId)
        return;
    Log("Interstitial failed to display with error code: " + CodeName(failure));
    // Shares the event of a failed load, so a listener such as InterstitialLoader drops its ready
    // state in both cases.
    if (onInterstitialAdLoadFailedEvent.HasListeners())
        onInterstitialAdLoadFailedEvent.Invoke(AdInfo{adUnitId});
    // Cleared before the new request, so that a load reported during that call would not have its
    // true overwritten.
    _isInterstitialAdAvailable = false;
    LoadInterstitial();
}

void AdsManager::OnInterstitialDismissedEvent(const std::string& adUnitId, const engine::AdDetails&)
{
    if (adUnitId != InterstitialAdUnitId)
        return;
    Log("Interstitial dismissed");
    _isInterstitialAdAvailable = false;
    // An interstitial serves one showing, so the next is requested as soon as this one has closed.
    LoadInterstitial();
}

void AdsManager::OnInterstitialRevenuePaidEvent(const std::string& adUnitId, const engine::AdDetails&)
{
    if (adUnitId != InterstitialAdUnitId)
        return;
    Log("Interstitial revenue paid");
}

void AdsManager::OnInterstitialDisplayedEvent(const std::string& adUnitId, const engine::AdDetails& details)
{
    if (adUnitId != InterstitialAdUnitId)
        return;
    Log("Interstitial ad was displayed'");
    AdInfo info = InfoOf(details);
    // InterstitialLoader restarts its pacing count on this event, so the interval between
    // interstitials runs from the moment one is displayed.
    if (onInterstitialAdClosedEvent.HasListeners())
        onInterstitialAdClosedEvent.Invoke(info);
    if (onInterstitialAdShowSucceededEvent.HasListeners())
        onInterstitialAdShowSucceededEvent.Invoke(info);
    // As with the rewarded flag, this changes after the listeners have run, so one that asks
    // IsInterstitialAvailable during the events still gets the earlier value.
    _isInterstitialAdAvailable = false;
}

// Banner handlers ------------------------------------------------------------------------------------

void AdsManager::OnBannerAdLoadedEvent(const std::string& adUnitId, const engine::AdDetails&)
{
    if (adUnitId != BannerAdUnitId)
        return;
    Log("Banner ad loaded");
    // This is the only call of ShowBannerAd, so with the field off the manager loads the banner
    // but does not make it visible.
    if (showBannerWhenReady)
        ShowBannerAd();
}

void AdsManager::OnBannerAdFailedEvent(const std::string& adUnitId, const engine::AdFailure& failure)
{
    if (adUnitId != BannerAdUnitId)
        return;
    Log("Banner ad failed to load with error code: " + CodeName(failure));
}

void AdsManager::OnBannerAdClickedEvent(const std::string& adUnitId, const engine::AdDetails&)
{
    if (adUnitId != BannerAdUnitId)
        return;
    Log("Banner ad clicked");
}

// Like the other revenue handlers, it writes a log line and changes no state.
void AdsManager::OnBannerAdRevenuePaidEvent(const std::string& adUnitId, const engine::AdDetails&)
{
    if (adUnitId != BannerAdUnitId)
        return;
    Log("Banner ad revenue paid");
}

// Description ----------------------------------------------------------------------------------------

void AdsManager::Describe(engine::TypeBuilder<AdsManager>& type)
{
    // The strings are the names that designer data refers to. Renaming one breaks the data that
    // uses it, while renaming a C++ member alone does not. The banner has no operation here: it is
    // steered by showBannerWhenReady.
    type.Field("showLogs", &AdsManager::showLogs)
        .Field("showBannerWhenReady", &AdsManager::showBannerWhenReady)
        .Field("settings", &AdsManager::settings)
        .Operation("ResetPlacement", &AdsManager::ResetPlacement)
        .Operation("LoadRewardedAd", &AdsManager::LoadRewardedAd)
        .Operation("LoadInterstitial", &AdsManager::LoadInterstitial)
        .Operation("ShowRewardedAd", &AdsManager::ShowRewardedAd)
        .Operation("ShowInterstitialAd", &AdsManager::ShowInterstitialAd);
}

} // namespace Velloran
