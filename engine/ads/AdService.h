#pragma once
// The advertising mediation service, simulated: an account key, a start with a completion
// callback, full-screen ads (interstitial, rewarded, rewarded interstitial) that load, answer
// whether they are ready and show with an optional placement, banners and medium rectangles
// placed on the screen, the callbacks of every format, and a test screen. How it behaves (fill
// rate, delays, the player's patience) is designer data (AdSimulation.h); its random draws come
// from a seed of its own, so a run repeats exactly.
//
// Callbacks: every one is raised on the main thread at the start of the frame after the event
// that caused it (before the frame's per-frame hooks), never inside the call that caused it.
// Timed events (a start, a load, the end of a full-screen ad) happen at the end of the first
// frame whose unscaled time has reached them. A handler that throws is logged; the others run.
//
// A full-screen ad is an overlay (Overlay()) that pauses nothing by itself and ends after its
// display length on the unscaled clock; a window draws it and passes the player's taps back
// (CloseOverlay, TapOverlay, TapView).
//
// Account configuration (the key and the ad unit ids) is kept in memory only: the service
// never writes it to the log.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/ads/AdData.h"
#include "engine/ads/AdSimulation.h"
#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace engine {

// The callbacks of one full-screen format. Each delivers the ad unit id first.
struct FullScreenAdEvents
{
    Event<const std::string&, const AdDetails&> Loaded;
    Event<const std::string&, const AdFailure&> LoadFailed;
    Event<const std::string&, const AdDetails&> Displayed;
    Event<const std::string&, const AdFailure&, const AdDetails&> DisplayFailed;
    Event<const std::string&, const AdDetails&> Clicked;
    Event<const std::string&, const AdDetails&> Hidden;
    // Rewarded formats only: the player watched to the end. Raised before Hidden.
    Event<const std::string&, const AdPayout&, const AdDetails&> RewardEarned;
    // Raised right after Displayed.
    Event<const std::string&, const AdDetails&> RevenuePaid;
};

// The callbacks of one view format (banner, medium rectangle).
struct AdViewEvents
{
    Event<const std::string&, const AdDetails&> Loaded;
    Event<const std::string&, const AdFailure&> LoadFailed;
    Event<const std::string&, const AdDetails&> Clicked;
    // Once per ad, when the view holding it is visible.
    Event<const std::string&, const AdDetails&> RevenuePaid;
};

// A banner or medium rectangle as the window draws it.
struct AdView
{
    AdFormat format = AdFormat::Banner;
    std::string adUnitId;
    AdViewAnchor anchor = AdViewAnchor::Bottom;
    Color background = Color::Clear();
    bool visible = false;   // asked to show; it draws only once `loaded` too
    bool loaded = false;
};

// What is on top of the game right now.
struct AdOverlay
{
    enum class Kind { Ad, TestScreen };

    Kind kind = Kind::Ad;
    AdFormat format = AdFormat::Interstitial;   // Ad only
    std::string title;                          // "Rewarded ad", "Ad service test screen"
    float remainingSeconds = 0.0f;              // Ad: until it ends by itself
    std::vector<std::string> lines;             // TestScreen: the state of the service and its ad units
};

// One call the game made, recorded for tests and the test screen.
struct AdServiceCall
{
    enum class Kind { SetAccountKey, Start, Request, Present, CreateView, SetViewBackground, SetViewVisible, OpenTestScreen };

    Kind kind = Kind::Start;
    AdFormat format = AdFormat::Interstitial;   // calls on an ad unit
    std::string adUnitId;                       // empty for calls without one
    std::optional<std::string> placement;       // Present
    bool visible = false;                       // SetViewVisible
    Color background;                           // SetViewBackground
    AdViewAnchor anchor = AdViewAnchor::Bottom; // CreateView
    double time = 0.0;                          // unscaled seconds
};

class AdService final : public EngineService
{
public:
    // `runSeed` seeds the service's draws unless the simulation names a seed of its own.
    explicit AdService(Engine& engine, uint64_t runSeed = 1);

    // The advertising service of the current engine, or null.
    static AdService* Find();

    // Simulation ---------------------------------------------------------------------------------
    // Read from the asset "Ads/AdSimulation" on first use (defaults when there is none; a
    // broken or out-of-range file is reported, naming it). Setting it replaces that and
    // restarts the random draws from its seed.
    const AdSimulation& Simulation();
    void SetSimulation(const AdSimulation& simulation);

    // Account and start --------------------------------------------------------------------------
    void SetAccountKey(std::string key);
    const std::string& AccountKey() const { return accountKey; }
    // Raises Started `startSeconds` later. Asked again once started, it reports again.
    void Start();
    bool IsStarted() const { return started; }
    Event<const AdStartInfo&> Started;

    // Full-screen ads ----------------------------------------------------------------------------
    // Precondition for all three: IsFullScreen(format).
    // Loads an ad for the unit. Before the start it waits for it; while a load of the unit is
    // under way it joins that one; with an ad ready it reports Loaded again at once.
    void RequestAd(AdFormat format, const std::string& adUnitId);
    bool IsAdReady(AdFormat format, const std::string& adUnitId) const;
    // Shows the unit's ready ad; without one (or while another full-screen ad shows) it
    // reports DisplayFailed.
    void PresentAd(AdFormat format, const std::string& adUnitId, std::optional<std::string> placement = std::nullopt);
    FullScreenAdEvents& FullScreenEvents(AdFormat format);

    // Banners and medium rectangles --------------------------------------------------------------
    // Precondition for all: format is Banner or MediumRectangle.
    // Makes the view (hidden, replacing one made before for the unit) and loads its ad.
    void CreateView(AdFormat format, const std::string& adUnitId, AdViewAnchor anchor);
    void SetViewBackground(AdFormat format, const std::string& adUnitId, Color background);
    void SetViewVisible(AdFormat format, const std::string& adUnitId, bool visible);
    // Null when no view was made for the unit.
    const AdView* FindView(AdFormat format, const std::string& adUnitId) const;
    std::vector<AdView> Views() const;
    AdViewEvents& ViewEvents(AdFormat format);

    // Test screen --------------------------------------------------------------------------------
    void OpenTestScreen();
    bool IsTestScreenOpen() const { return testScreenOpen; }

    // The player's side (the window, or a test standing in for the player) ---------------------
    // The full-screen ad on screen, else the open test screen, else none.
    std::optional<AdOverlay> Overlay() const;
    // Closes the ad on screen (a rewarded one closed before its end pays nothing), else the
    // test screen.
    void CloseOverlay();
    // A tap on the ad on screen: Clicked.
    void TapOverlay();
    // A tap on a visible view with an ad in it: Clicked.
    void TapView(AdFormat format, const std::string& adUnitId);

    // Records ------------------------------------------------------------------------------------
    const std::vector<AdServiceCall>& Calls() const { return calls; }
    void ClearCalls() { calls.clear(); }
    size_t PendingCallbackCount() const { return pending.size(); }

    // Frame --------------------------------------------------------------------------------------
    void OnBeginFrame() override;   // delivers the callbacks of the frame before
    void OnEndFrame() override;     // carries out what is due
    void OnShutdown() override;

private:
    enum class LoadState { Idle, Waiting, Loading, Ready };

    struct FullScreenUnit
    {
        AdFormat format = AdFormat::Interstitial;
        std::string adUnitId;
        LoadState state = LoadState::Idle;
        double due = 0.0;   // Loading: when the load ends
    };

    struct ViewUnit
    {
        AdView view;
        LoadState state = LoadState::Idle;
        double due = 0.0;
        bool revenuePaid = false;   // for the ad in it now
    };

    // The full-screen ad on screen.
    struct ShowingAd
    {
        AdDetails details;
        double endsAt = 0.0;     // the ad's own end
        double closesAt = 0.0;   // when the simulated player closes it (at or before endsAt)
        bool pays = false;       // a rewarded ad that the player watches to the end
    };

    struct Pending
    {
        int64_t readyFrame = 0;
        std::function<void()> call;
    };

    double Now() const;
    void Record(AdServiceCall call);
    void Queue(std::function<void()> call);
    double Draw();
    FullScreenUnit& UnitFor(AdFormat format, const std::string& adUnitId);
    const FullScreenUnit* FindUnit(AdFormat format, const std::string& adUnitId) const;
    ViewUnit* FindViewUnit(AdFormat format, const std::string& adUnitId);
    const ViewUnit* FindViewUnit(AdFormat format, const std::string& adUnitId) const;
    // The outcome of a finished load: no failure, or why it failed.
    std::optional<AdFailure> RollLoad(const std::string& adUnitId);
    void FinishStart();
    void FinishLoads();
    void FinishViewLoads();
    void FinishShowing(bool closedByPlayer);
    void PayViewRevenue(ViewUnit& unit);
    std::vector<std::string> TestScreenLines() const;

    Engine& engine;
    uint64_t runSeed;
    AdSimulation simulation;
    bool simulationChosen = false;
    uint64_t randomState = 0;

    std::string accountKey;
    bool starting = false;
    bool started = false;
    double startDue = 0.0;
    bool testScreenOpen = false;

    FullScreenAdEvents interstitialEvents;
    FullScreenAdEvents rewardedEvents;
    FullScreenAdEvents rewardedInterstitialEvents;
    AdViewEvents bannerEvents;
    AdViewEvents mediumRectangleEvents;

    std::vector<FullScreenUnit> units;   // in the order first asked for
    std::vector<ViewUnit> views;         // in the order made
    std::optional<ShowingAd> showing;
    std::vector<Pending> pending;        // in the order raised
    std::vector<AdServiceCall> calls;
};

} // namespace engine
