/*
 * Connects the panel's buttons to the engine's ad service and turns the service's callbacks into
 * status labels and log lines. The three full-screen formats share one set of methods keyed by
 * Slot and run as a cycle: load, show on a button press, load again once the ad is closed or fails
 * to display, and retry after growing delays when a load fails. Banner and medium rectangle are
 * views created at set-up and then shown or hidden. The ad units must be in place before the
 * started callback sets the formats up, because requests and callback filters both use them.
 */
#include "game/ads/VNAdTestPanel.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/ads/AdService.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/scene/SceneManager.h"

namespace Velloran {

namespace {

using engine::AdFormat;

// What the shared full-screen methods need to know about a format and that never changes; ad unit,
// label and retry count are members, reached through the ...Of methods.
struct SlotInfo
{
    AdFormat format;
    const char* noun;       // starts every log line of the format
    const char* loadName;   // the delayed call of the load operation
};

// Indexed by the numeric value of Slot, so the rows must keep the enum's order: Slot::Rewarded is
// 1 and has to find the rewarded row at index 1. A new slot needs a row here and a case in each
// ...Of switch.
constexpr SlotInfo Slots[] = {
    {AdFormat::Interstitial, "Interstitial", "LoadInterstitial"},
    {AdFormat::Rewarded, "Rewarded ad", "LoadRewardedAd"},
    {AdFormat::RewardedInterstitial, "Rewarded interstitial ad", "LoadRewardedInterstitialAd"},
};

// Gives a std::string so that callers can put the code straight into a chain of + with literals.
std::string CodeName(const engine::AdFailure& failure)
{
    return std::string(engine::AdFailureCodeName(failure.code));
}

// The first text label below the button's object, depth-first.
engine::TextLabel* FirstChildLabel(engine::Button& button)
{
    // The search starts at the children, so a label on the button's own object is not found. A
    // child whose subtree has no label is passed over for the next one.
    for (engine::Transform* child : button.GetObject().GetTransform().Children())
        if (engine::TextLabel* label = child->GetObject().FindComponentInTree<engine::TextLabel>())
            return label;
    return nullptr;
}

} // namespace

// Lifecycle --------------------------------------------------------------------------------------------

void VNAdTestPanel::OnCreate()
{
    // Without settings the panel goes on running: its buttons are still wired in OnStart, and
    // requests go out with empty ad units.
    if (!settings)
    {
        engine::Log::Warning("VNAdTestPanel on '" + GetObject().Path() + "' has no settings; its ad units are empty");
        return;
    }
    InterstitialAdUnitId = settings->InterstitialAdUnitId;
    RewardedAdUnitId = settings->RewardedAdUnitId;
    RewardedInterstitialAdUnitId = settings->RewardedInterstitialAdUnitId;
    BannerAdUnitId = settings->BannerAdUnitId;
    MRecAdUnitId = settings->MRecAdUnitId;
}

// Wires what the scene supplies and subscribes to the service's start. The format handlers are not
// attached here but in OnServiceStarted, and only with debugMode.
void VNAdTestPanel::OnStart()
{
    struct Listener
    {
        // A reference to the panel's own handle, so the row resolves the member itself and not a
        // copy.
        engine::Handle<engine::Button>& button;
        // The designer's name of the field, used only to say in the warning which button is
        // missing.
        const char* field;
        void (VNAdTestPanel::*handler)();
    };
    const Listener listeners[] = {
        {showInterstitialButton, "showInterstitialButton", &VNAdTestPanel::ShowInterstitial},
        {showRewardedButton, "showRewardedButton", &VNAdTestPanel::ShowRewardedAd},
        {showRewardedInterstitialButton, "showRewardedInterstitialButton", &VNAdTestPanel::ShowRewardedInterstitialAd},
        {showBannerButton, "showBannerButton", &VNAdTestPanel::ToggleBannerVisibility},
        {showMRecButton, "showMRecButton", &VNAdTestPanel::ToggleMRecVisibility},
        {mediationDebuggerButton, "mediationDebuggerButton", &VNAdTestPanel::ShowTestScreen},
    };
    for (const Listener& listener : listeners)
    {
        engine::Button* button = listener.button.Get();
        if (!button)
        {
            engine::Log::Warning("VNAdTestPanel on '" + GetObject().Path() + "' has no " + listener.field +
                                 "; that button does nothing");
            // One missing button does not keep the remaining rows from being wired.
            continue;
        }
        // The lambda outlives this function while the table is a local, so it captures its own
        // copy of the method pointer; capturing the row by reference would leave it dangling.
        auto handler = listener.handler;
        button->Clicked.Add([this, handler] { (this->*handler)(); }, this);
    }
    if (engine::AdService* service = Service())
        service->Started.Add<&VNAdTestPanel::OnServiceStarted>(this);
}

void VNAdTestPanel::OnTeardown()
{
    // The format handlers are attached only when debugMode is set, so without it there are none to
    // detach.
    if (!debugMode)
        return;
    if (engine::AdService* service = Service())
    {
        ConnectInterstitial(*service, false);
        ConnectMRec(*service, false);
        ConnectBanner(*service, false);
        ConnectRewardedInterstitial(*service, false);
        ConnectRewarded(*service, false);
    }
}

// Looks the service up afresh on each call and may return null, which callers have to check. The
// missing service is reported once per panel, not at every button press; the flag is mutable
// because this method is const.
engine::AdService* VNAdTestPanel::Service() const
{
    engine::AdService* service = engine::AdService::Find();
    if (!service && !reportedMissingService)
    {
        reportedMissingService = true;
        engine::Log::Warning("VNAdTestPanel on '" + GetObject().Path() + "': the engine runs without an ad service");
    }
    return service;
}

void VNAdTestPanel::OnServiceStarted(const engine::AdStartInfo&)
{
    engine::Log::Info("Mediation service initialised");
    // The set-up comes before the scene change below, so with both options on the first requests
    // are made before the next scene is asked for.
    if (debugMode)
    {
        InitializeInterstitialAds();
        InitializeRewardedAds();
        InitializeRewardedInterstitialAds();
        InitializeBannerAds();
        InitializeMRecAds();
    }
    if (loadNextSceneOnInit)
        LoadNextScene();
}

void VNAdTestPanel::LoadNextScene()
{
    engine::SceneManager& scenes = engine::SceneManager::Current();
    engine::Scene* active = scenes.ActiveScene();
    // No active scene counts as index -1, the same as a negative build index, and both end in the
    // error below.
    int index = active ? active->BuildIndex() : -1;
    // Load refuses an index outside the build only with a generic line; the designer needs to
    // know that it is the panel's scene that has nothing after it.
    if (index < 0 || index + 1 >= scenes.BuildSceneCount())
    {
        std::string where = index < 0 ? std::string("the active scene is not in the build list")
                                      : "no scene follows build index " + std::to_string(index) + " in the build list (" +
                                            std::to_string(scenes.BuildSceneCount()) + " scenes)";
        engine::Log::Error("VNAdTestPanel on '" + GetObject().Path() + "': loadNextSceneOnInit is set, but " + where +
                           "; the panel's scene stays");
        return;
    }
    scenes.Load(index + 1);
}

// Set-up -----------------------------------------------------------------------------------------------

void VNAdTestPanel::ConnectInterstitial(engine::AdService& service, bool attach)
{
    // One method serves both attaching and detaching, so a handler added to this list is also
    // removed at teardown. The same holds for the other Connect... methods.
    engine::FullScreenAdEvents& events = service.FullScreenEvents(AdFormat::Interstitial);
    Connect<&VNAdTestPanel::OnInterstitialLoadedEvent>(events.Loaded, attach);
    Connect<&VNAdTestPanel::OnInterstitialFailedEvent>(events.LoadFailed, attach);
    Connect<&VNAdTestPanel::InterstitialFailedToDisplayEvent>(events.DisplayFailed, attach);
    Connect<&VNAdTestPanel::OnInterstitialDismissedEvent>(events.Hidden, attach);
    Connect<&VNAdTestPanel::OnInterstitialRevenuePaidEvent>(events.RevenuePaid, attach);
}

void VNAdTestPanel::ConnectRewarded(engine::AdService& service, bool attach)
{
    // Unlike the interstitial, this format also listens for display, click and reward; those
    // handlers only write to the log.
    engine::FullScreenAdEvents& events = service.FullScreenEvents(AdFormat::Rewarded);
    Connect<&VNAdTestPanel::OnRewardedAdLoadedEvent>(events.Loaded, attach);
    Connect<&VNAdTestPanel::OnRewardedAdFailedEvent>(events.LoadFailed, attach);
    Connect<&VNAdTestPanel::OnRewardedAdFailedToDisplayEvent>(events.DisplayFailed, attach);
    Connect<&VNAdTestPanel::OnRewardedAdDisplayedEvent>(events.Displayed, attach);
    Connect<&VNAdTestPanel::OnRewardedAdClickedEvent>(events.Clicked, attach);
    Connect<&VNAdTestPanel::OnRewardedAdDismissedEvent>(events.Hidden, attach);
    Connect<&VNAdTestPanel::OnRewardedAdReceivedRewardEvent>(events.RewardEarned, attach);
    Connect<&VNAdTestPanel::OnRewardedAdRevenuePaidEvent>(events.RevenuePaid, attach);
}

void VNAdTestPanel::ConnectRewardedInterstitial(engine::AdService& service, bool attach)
{
    engine::FullScreenAdEvents& events = service.FullScreenEvents(AdFormat::RewardedInterstitial);
    Connect<&VNAdTestPanel::OnRewardedInterstitialAdLoadedEvent>(events.Loaded, attach);
    Connect<&VNAdTestPanel::OnRewardedInterstitialAdFailedEvent>(events.LoadFailed, attach);
    Connect<&VNAdTestPanel::OnRewardedInterstitialAdFailedToDisplayEvent>(events.DisplayFailed, attach);
    Connect<&VNAdTestPanel::OnRewardedInterstitialAdDisplayedEvent>(events.Displayed, attach);
    Connect<&VNAdTestPanel::OnRewardedInterstitialAdClickedEvent>(events.Clicked, attach);
    Connect<&VNAdTestPanel::OnRewardedInterstitialAdDismissedEvent>(events.Hidden, attach);
    Connect<&VNAdTestPanel::OnRewardedInterstitialAdReceivedRewardEvent>(events.RewardEarned, attach);
    Connect<&VNAdTestPanel::OnRewardedInterstitialAdRevenuePaidEvent>(events.RevenuePaid, attach);
}

void VNAdTestPanel::ConnectBanner(engine::AdService& service, bool attach)
{
    // Views have an event set of their own, without the display, hidden and reward events of the
    // full-screen formats.
    engine::AdViewEvents& events = service.ViewEvents(AdFormat::Banner);
    Connect<&VNAdTestPanel::OnBannerAdLoadedEvent>(events.Loaded, attach);
    Connect<&VNAdTestPanel::OnBannerAdFailedEvent>(events.LoadFailed, attach);
    Connect<&VNAdTestPanel::OnBannerAdClickedEvent>(events.Clicked, attach);
    Connect<&VNAdTestPanel::OnBannerAdRevenuePaidEvent>(events.RevenuePaid, attach);
}

void VNAdTestPanel::ConnectMRec(engine::AdService& service, bool attach)
{
    engine::AdViewEvents& events = service.ViewEvents(AdFormat::MediumRectangle);
    Connect<&VNAdTestPanel::OnMRecAdLoadedEvent>(events.Loaded, attach);
    Connect<&VNAdTestPanel::OnMRecAdFailedEvent>(events.LoadFailed, attach);
    Connect<&VNAdTestPanel::OnMRecAdClickedEvent>(events.Clicked, attach);
    Connect<&VNAdTestPanel::OnMRecAdRevenuePaidEvent>(events.RevenuePaid, attach);
}

void VNAdTestPanel::InitializeInterstitialAds()
{
    // Handlers go on before the first load, so that its outcome already finds them; a failure
    // nobody heard would start no retry. The other two full-screen formats keep the same order.
    if (engine::AdService* service = Service())
        ConnectInterstitial(*service, true);
    LoadInterstitial();
}

void VNAdTestPanel::InitializeRewardedAds()
{
    if (engine::AdService* service = Service())
        ConnectRewarded(*service, true);
    LoadRewardedAd();
}

void VNAdTestPanel::InitializeRewardedInterstitialAds()
{
    if (engine::AdService* service = Service())
        ConnectRewardedInterstitial(*service, true);
    LoadRewardedInterstitialAd();
}

void VNAdTestPanel::InitializeBannerAds()
{
    engine::AdService* service = Service();
    if (!service)
        return;
    // Attached before the view is created, so that no load event of the new view is missed.
    ConnectBanner(*service, true);
    // Hidden until its button is pressed.
    service->CreateView(AdFormat::Banner, BannerAdUnitId, engine::AdViewAnchor::Top);
    // Opaque black: the alpha component is 1.
    service->SetViewBackground(AdFormat::Banner, BannerAdUnitId, engine::Color(0.0f, 0.0f, 0.0f, 1.0f));
}

void VNAdTestPanel::InitializeMRecAds()
{
    engine::AdService* service = Service();
    if (!service)
        return;
    ConnectMRec(*service, true);
    // Anchored at the opposite edge from the banner, which sits at the top.
    service->CreateView(AdFormat::MediumRectangle, MRecAdUnitId, engine::AdViewAnchor::Bottom);
}

// Full-screen formats ----------------------------------------------------------------------------------

std::string& VNAdTestPanel::AdUnitIdOf(Slot slot)
{
    // The interstitial case breaks out to the return at the end, which gives the function a result
    // on every path; naming all the cases lets a compiler warn about a slot added later.
    switch (slot)
    {
    case Slot::Rewarded:
        return RewardedAdUnitId;
    case Slot::RewardedInterstitial:
        return RewardedInterstitialAdUnitId;
    case Slot::Interstitial:
        break;
    }
    return InterstitialAdUnitId;
}

engine::Handle<engine::TextLabel>& VNAdTestPanel::StatusTextOf(Slot slot)
{
    switch (slot)
    {
    case Slot::Rewarded:
        return rewardedStatusText;
    case Slot::RewardedInterstitial:
        return rewardedInterstitialStatusText;
    case Slot::Interstitial:
        break;
    }
    return interstitialStatusText;
}

// Returns a reference because callers change the counter in place: LoadFailed raises it and Loaded
// sets it back to 0.
int& VNAdTestPanel::RetryAttemptOf(Slot slot)
{
    switch (slot)
    {
    case Slot::Rewarded:
        return rewardedRetryAttempt;
    case Slot::RewardedInterstitial:
        return rewardedInterstitialRetryAttempt;
    case Slot::Interstitial:
        break;
    }
    return interstitialRetryAttempt;
}

void VNAdTestPanel::SetStatus(Slot slot, const std::string& text)
{
    // Status labels are optional; with an empty handle the text is dropped.
    if (engine::TextLabel* label = StatusTextOf(slot).Get())
        label->text = text;
}

// Start of the cycle, reached from set-up, from a delayed retry, and after an ad was closed or
// failed to display.
void VNAdTestPanel::Load(Slot slot)
{
    // Written before the request, so that a callback arriving during RequestAd has the last word
    // on the label.
    SetStatus(slot, "Loading...");
    if (engine::AdService* service = Service())
        service->RequestAd(Slots[static_cast<int>(slot)].format, AdUnitIdOf(slot));
}

void VNAdTestPanel::ShowFullScreen(Slot slot)
{
    AdFormat format = Slots[static_cast<int>(slot)].format;
    engine::AdService* service = Service();
    // A press while no ad is ready only changes the label. It starts no load and leaves a pending
    // retry as it is.
    if (!service || !service->IsAdReady(format, AdUnitIdOf(slot)))
    {
        SetStatus(slot, "Ad not ready");
        return;
    }
    // Set before presenting for the same reason as in Load: a display failure reported during the
    // call must not be overwritten by "Showing".
    SetStatus(slot, "Showing");
    service->PresentAd(format, AdUnitIdOf(slot));
}

void VNAdTestPanel::Loaded(Slot slot, const std::string& adUnitId)
{
    // The events belong to the format, not to one ad unit, so results for other units of the same
    // format arrive here too and are ignored. The handlers below filter the same way.
    if (adUnitId != AdUnitIdOf(slot))
        return;
    SetStatus(slot, "Loaded");
    engine::Log::Info(std::string(Slots[static_cast<int>(slot)].noun) + " loaded");
    // A success ends the run of failures, so the next failure waits 2 s again.
    RetryAttemptOf(slot) = 0;
}

// Counts the failure, shows the wait and schedules another load. There is no limit on the number
// of attempts.
void VNAdTestPanel::LoadFailed(Slot slot, const std::string& adUnitId, const engine::AdFailure& failure)
{
    if (adUnitId != AdUnitIdOf(slot))
        return;
    int& attempt = RetryAttemptOf(slot);
    // Stops at the largest int, since going past it would be signed overflow. The delay has long
    // been constant by then.
    if (attempt < std::numeric_limits<int>::max())
        ++attempt;
    // 2, 4, 8, 16, 32 s, then 64 s for every later failure.
    double delay = std::pow(2.0, std::min(6, attempt));
    const SlotInfo& info = Slots[static_cast<int>(slot)];
    SetStatus(slot, "Load failed: " + CodeName(failure) + "\nRetrying in " + std::to_string(static_cast<int>(delay)) + "s...");
    engine::Log::Info(std::string(info.noun) + " failed to load with error code: " + CodeName(failure));
    // The lambda runs after this method has returned, so it holds the slot by value; ad unit and
    // label are looked up again when Load runs.
    Invoke(info.loadName, [this, slot] { Load(slot); }, static_cast<float>(delay));
}

// Loads a replacement at once, without the delay of a failed load and without touching the retry
// counter. Load puts "Loading..." on the label, so the error code is found only in the log.
void VNAdTestPanel::DisplayFailed(Slot slot, const std::string& adUnitId, const engine::AdFailure& failure)
{
    if (adUnitId != AdUnitIdOf(slot))
        return;
    engine::Log::Info(std::string(Slots[static_cast<int>(slot)].noun) + " failed to display with error code: " +
                      CodeName(failure));
    Load(slot);
}

// Closes the cycle: the next ad is requested as soon as this one is hidden, so that the button can
// show again.
void VNAdTestPanel::Dismissed(Slot slot, const std::string& adUnitId)
{
    if (adUnitId != AdUnitIdOf(slot))
        return;
    engine::Log::Info(std::string(Slots[static_cast<int>(slot)].noun) + " dismissed");
    Load(slot);
}

void VNAdTestPanel::LogFor(Slot slot, const std::string& adUnitId, const char* what)
{
    if (adUnitId != AdUnitIdOf(slot))
        return;
    // The caller's text brings its own leading space: "Rewarded ad" and " clicked" give "Rewarded
    // ad clicked".
    engine::Log::Info(std::string(Slots[static_cast<int>(slot)].noun) + what);
}

// Banner and medium rectangle --------------------------------------------------------------------------

void VNAdTestPanel::ToggleBannerVisibility()
{
    Toggle(AdFormat::Banner, BannerAdUnitId, isBannerShowing, showBannerButton, "showBannerButton", "Show Banner",
           "Hide Banner");
}

void VNAdTestPanel::ToggleMRecVisibility()
{
    Toggle(AdFormat::MediumRectangle, MRecAdUnitId, isMRecShowing, showMRecButton, "showMRecButton", "Show MREC",
           "Hide MREC");
}

// Works from the panel's own record of visibility, passed by reference, and does not ask the
// service for the state. The record flips even when the service or the button is missing.
void VNAdTestPanel::Toggle(AdFormat format, const std::string& adUnitId, bool& showing,
                           engine::Handle<engine::Button>& button, const char* buttonField, const char* showText,
                           const char* hideText)
{
    // Whether the view was made or has loaded is not looked at.
    if (engine::AdService* service = Service())
        service->SetViewVisible(format, adUnitId, !showing);
    if (engine::Button* pressed = button.Get())
    {
        // `showing` still holds the state before the press. On the first press it is false, so the
        // view is made visible and the label becomes the hide text.
        if (engine::TextLabel* label = FirstChildLabel(*pressed))
            label->text = showing ? showText : hideText;
        else
            engine::Log::Warning("VNAdTestPanel on '" + GetObject().Path() + "': " + buttonField +
                                 " has no text label below it to relabel");
    }
    // Must stay last: both the visibility call and the label choice above read the old value.
    showing = !showing;
}

void VNAdTestPanel::ShowTestScreen()
{
    if (engine::AdService* service = Service())
        service->OpenTestScreen();
}

// The view handlers only log. They leave the button's text and the visibility record alone, which
// change in Toggle.
void VNAdTestPanel::OnBannerAdLoadedEvent(const std::string& id, const engine::AdDetails&)
{
    if (id == BannerAdUnitId)
        engine::Log::Info("Banner ad loaded");
}

void VNAdTestPanel::OnBannerAdFailedEvent(const std::string& id, const engine::AdFailure& failure)
{
    // No retry is scheduled here, unlike for the full-screen formats.
    if (id == BannerAdUnitId)
        engine::Log::Info("Banner ad failed to load with error code: " + CodeName(failure));
}

void VNAdTestPanel::OnBannerAdClickedEvent(const std::string& id, const engine::AdDetails&)
{
    if (id == BannerAdUnitId)
        engine::Log::Info("Banner ad clicked");
}

void VNAdTestPanel::OnBannerAdRevenuePaidEvent(const std::string& id, const engine::AdDetails&)
{
    if (id == BannerAdUnitId)
        engine::Log::Info("Banner ad revenue paid");
}

void VNAdTestPanel::OnMRecAdLoadedEvent(const std::string& id, const engine::AdDetails&)
{
    if (id == MRecAdUnitId)
        engine::Log::Info("MRec ad loaded");
}

void VNAdTestPanel::OnMRecAdFailedEvent(const std::string& id, const engine::AdFailure& failure)
{
    if (id == MRecAdUnitId)
        engine::Log::Info("MRec ad failed to load with error code: " + CodeName(failure));
}

void VNAdTestPanel::OnMRecAdClickedEvent(const std::string& id, const engine::AdDetails&)
{
    if (id == MRecAdUnitId)
        engine::Log::Info("MRec ad clicked");
}

void VNAdTestPanel::OnMRecAdRevenuePaidEvent(const std::string& id, const engine::AdDetails&)
{
    if (id == MRecAdUnitId)
        engine::Log::Info("MRec ad revenue paid");
}

// Description ----------------------------------------------------------------------------------------

void VNAdTestPanel::Describe(engine::TypeBuilder<VNAdTestPanel>& type)
{
    // These names are the keys of the scene file, so renaming one breaks scenes that set it. The
    // ad unit strings are not registered: they are filled from `settings` in OnCreate.
    type.Field("loadNextSceneOnInit", &VNAdTestPanel::loadNextSceneOnInit)
        .Field("debugMode", &VNAdTestPanel::debugMode)
        .Field("settings", &VNAdTestPanel::settings)
        .Field("showInterstitialButton", &VNAdTestPanel::showInterstitialButton)
        .Field("showRewardedButton", &VNAdTestPanel::showRewardedButton)
        .Field("showRewardedInterstitialButton", &VNAdTestPanel::showRewardedInterstitialButton)
        .Field("showBannerButton", &VNAdTestPanel::showBannerButton)
        .Field("showMRecButton", &VNAdTestPanel::showMRecButton)
        .Field("mediationDebuggerButton", &VNAdTestPanel::mediationDebuggerButton)
        .Field("interstitialStatusText", &VNAdTestPanel::interstitialStatusText)
        .Field("rewardedStatusText", &VNAdTestPanel::rewardedStatusText)
        .Field("rewardedInterstitialStatusText", &VNAdTestPanel::rewardedInterstitialStatusText);
}

} // namespace Velloran
