// The advertising manager through the simulated service: its start, the three formats kept
// requested, the back-off of failed loads, shows with and without an ad ready, rewards against
// early closes, the availability flags, the banner, and ads of other units left alone.

#include "tests/game/ads/AdsFixture.h"

#include <cmath>
#include <map>

#include "engine/core/Engine.h"

using namespace ads_tests;
using engine::AdFormat;
using Kind = engine::AdServiceCall::Kind;

namespace {

// The manager's events as a listener heard them, with the manager's flags read inside.
struct ManagerEar
{
    // One event as heard. The two flags are a snapshot taken inside the handler, so a test can
    // tell whether the manager raised the event before or after changing its own state.
    struct Entry
    {
        std::string what;
        std::optional<std::string> placementId;
        bool available = false;        // the availability event's argument
        bool rewardedFlag = false;     // IsRewardedVideoAdAvailable inside the event
        bool interstitialFlag = false; // IsInterstitialAvailable inside the event
    };

    // The handlers capture `this` and append to `heard`, so an ear must stay where it was built
    // while they are attached. Events raised before it is constructed are missed, which tests use
    // to skip the start-up events.
    explicit ManagerEar(Velloran::AdsManager& manager) : manager(manager)
    {
        subs.push_back(manager.onAdsInitialized.Subscribe([this] { Add("Initialized", {}); }));
        // Add() returns the entry it has just stored, so the event's argument can be filled in
        // afterwards. The other events leave `available` false.
        subs.push_back(manager.onRewardedVideoAvailabilityChangedEvent.Subscribe(
            [this](bool available, Velloran::AdInfo info) { Add("Availability", info.PlacementId).available = available; }));
        Listen(manager.onRewardedVideoAdRewardedEvent, "Rewarded");
        Listen(manager.onRewardedVideoAdShowFailedEvent, "RewardedShowFailed");
        Listen(manager.onInterstitialAdReadyEvent, "InterstitialReady");
        Listen(manager.onInterstitialAdShowSucceededEvent, "InterstitialShowSucceeded");
        Listen(manager.onInterstitialAdLoadFailedEvent, "InterstitialLoadFailed");
        Listen(manager.onInterstitialAdClosedEvent, "InterstitialClosed");
    }

    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const Entry& entry : heard)
            names.push_back(entry.what);
        return names;
    }
    // Searches from the newest entry back and throws when the event was never heard, so a missing
    // event fails the test with its name. The reference holds only until the next event is added.
    const Entry& Last(const std::string& what) const
    {
        for (auto it = heard.rbegin(); it != heard.rend(); ++it)
            if (it->what == what)
                return *it;
        throw std::runtime_error("never heard " + what);
    }

    std::vector<Entry> heard;

private:
    // Runs within the manager's own raise of the event, so both flags are read before control
    // returns to the manager. The returned reference is good until the next push_back, which may
    // move the entries.
    Entry& Add(const std::string& what, std::optional<std::string> placementId)
    {
        Entry entry{what, std::move(placementId)};
        entry.rewardedFlag = manager.IsRewardedVideoAdAvailable("any");
        entry.interstitialFlag = manager.IsInterstitialAvailable();
        heard.push_back(entry);
        return heard.back();
    }
    void Listen(engine::Event<Velloran::AdInfo>& event, const std::string& what)
    {
        // `what` is captured by value because the parameter is gone once Listen() returns, while
        // the handler runs later.
        subs.push_back(event.Subscribe([this, what](Velloran::AdInfo info) { Add(what, info.PlacementId); }));
    }

    Velloran::AdsManager& manager;
    std::vector<engine::Subscription> subs;
};

class AdsManagerTest : public AdsFixture
{
protected:
    // The manager's info lines, in order, leaving out the engine's and the service's.
    static std::vector<std::string> Lines(const engine::LogCapture& log)
    {
        return log.Texts(engine::LogLevel::Info);
    }
};

// The capture opens before Start(), since Start() already runs the first frame and the first
// "Loading" lines are written by then.
TEST_F(AdsManagerTest, StartsTheServiceWithTheAccountKeyAndKeepsEveryFormatRequested)
{
    engine::LogCapture log;
    Start(ManagerObject());
    // Enabled: the three formats asked for; before the first frame: the key and the start.
    std::vector<Kind> first;
    // Only one frame of 0.05 s has run, short of the 0.2 s the service takes to start, so the
    // second round of requests is not in the list yet.
    for (const engine::AdServiceCall& call : Service().Calls())
        first.push_back(call.kind);
    // The banner takes two calls, the view and its background, so three formats plus the key and
    // the start give six entries.
    EXPECT_EQ(first, (std::vector<Kind>{Kind::Request, Kind::Request, Kind::CreateView, Kind::SetViewBackground,
                                        Kind::SetAccountKey, Kind::Start}));
    EXPECT_EQ(Service().AccountKey(), TestKey);
    EXPECT_EQ(Service().Calls()[0].adUnitId, RewardedUnit);
    EXPECT_EQ(Service().Calls()[1].adUnitId, InterstitialUnit);
    EXPECT_EQ(Service().Calls()[2].adUnitId, BannerUnit);
    EXPECT_EQ(Service().Calls()[2].anchor, engine::AdViewAnchor::Bottom);
    EXPECT_EQ(Service().Calls()[3].background, engine::Color(0, 0, 0, 1));

    // Attached after the first frame but before the service has started, early enough to hear
    // "Initialized".
    ManagerEar ear(Manager());
    // The start takes 0.2 s and a load 0.5 s, so everything is loaded by about 0.75 s and 2 s
    // leaves room to spare.
    RunUntil(2.0);
    EXPECT_EQ(ear.Names(), (std::vector<std::string>{"Initialized", "Availability", "InterstitialReady"}));
    EXPECT_TRUE(Manager().IsRewardedVideoAdAvailable(""));
    EXPECT_TRUE(Manager().IsInterstitialAvailable());
    ASSERT_NE(Service().FindView(AdFormat::Banner, BannerUnit), nullptr);
    EXPECT_TRUE(Service().FindView(AdFormat::Banner, BannerUnit)->visible);
    // The whole list is compared, so the order counts: rewarded, interstitial, banner when
    // enabled, but interstitial, banner, rewarded after the start. A new info line in the
    // manager's start-up has to be added here.
    EXPECT_EQ(Lines(log), (std::vector<std::string>{
                              "Loading Rewarded", "Loading Interstitial", "Loading Banner", "AdsManager Initialized",
                              "Loading Interstitial", "Loading Banner", "Loading Rewarded", "Rewarded ad loaded",
                              "Interstitial ad is ready to be shown. The service's ready check for the interstitial ad "
                              "unit will now return 'true'",
                              "Banner ad loaded", "Show Banner Ad", "Banner ad revenue paid"}));
    // After the start each format was asked for again (the banner made anew).
    EXPECT_EQ(CountOf(Kind::Request, RewardedUnit), 2u);
    // One request when enabled and one after the start. The successful load itself must not lead
    // to a third.
    EXPECT_EQ(CountOf(Kind::Request, InterstitialUnit), 2u);
    EXPECT_EQ(CountOf(Kind::CreateView, BannerUnit), 2u);
}

TEST_F(AdsManagerTest, FailedLoadsOfEachFormatRetryAfterTwoFourEightSixteenThirtyTwoThenSixtyFourSeconds)
{
    // Has to come before Start(), because the simulation file is read when the run starts. A fill
    // rate of 0 makes every load end without an ad.
    Simulate(R"("startSeconds": 0.2, "loadSeconds": 0.5, "fillRate": 0)");
    // When the manager heard each failure, per ad unit.
    std::map<std::string, std::vector<double>> failures;
    Start(ManagerObject());
    // Added before the first failure, which comes near 0.75 s, so index 0 of each list is the
    // first failure of that unit.
    for (AdFormat format : {AdFormat::Interstitial, AdFormat::Rewarded})
        Service().FullScreenEvents(format).LoadFailed.Add(
            [this, &failures](const std::string& id, const engine::AdFailure&) { failures[id].push_back(Now()); });
    engine::LogCapture log;
    // Each cycle is a wait plus a 0.5 s load. The seven waits add up to 190 s, so the seventh
    // retry goes out near 194 s, just inside the run. A longer wait or load would need a longer
    // run.
    RunUntil(200.0);

    // The wait is 2 to the power of the failure count, with the power held at 6: the first failure
    // gives 2 s, the sixth 64 s and the seventh 64 s again.
    const std::vector<double> expected{2, 4, 8, 16, 32, 64, 64};
    for (const std::string& unit : {InterstitialUnit, RewardedUnit})
    {
        SCOPED_TRACE(unit == RewardedUnit ? "rewarded" : "interstitial");
        // Requests: when enabled, after the start (joining the first), then one per retry.
        std::vector<engine::AdServiceCall> requests = CallsOf(Kind::Request, unit);
        // Seven retries plus the two requests made before the first failure, nine in all. The
        // assertions guard the indexing below.
        ASSERT_GE(requests.size(), expected.size() + 2);
        ASSERT_GE(failures[unit].size(), expected.size());
        // Request i + 2 is the answer to failure i, because the first two requests share one load.
        // The tolerance is one frame of 0.05 s and a little for rounding, as a retry can only go
        // out on a frame.
        for (size_t i = 0; i < expected.size(); ++i)
            EXPECT_NEAR(requests[i + 2].time - failures[unit][i], expected[i], 0.051) << "retry " << i + 1;
    }
    // The count goes on rising after the wait has reached its limit, so it passes 6 while the wait
    // stays at 64 s.
    EXPECT_GE(Manager().InterstitialRetryAttempt(), 7);
    EXPECT_EQ(Manager().InterstitialRetryAttempt(), Manager().RewardedRetryAttempt());
    // The interstitial's lines give the code and the whole seconds of the wait.
    std::vector<std::string> waits;
    // rfind with position 0 matches only at the start of the line, so this picks out the lines
    // that begin with the prefix.
    for (const std::string& line : Lines(log))
        if (line.rfind("Interstitial Load failed: ", 0) == 0)
            waits.push_back(line);
    ASSERT_GE(waits.size(), 7u);
    EXPECT_EQ(waits[0], "Interstitial Load failed: NoAdAvailable\nRetrying in 2s...");
    // Index 4 is the fifth failure, 2 to the power of 5. Index 6 below is the seventh, where the
    // limit already holds the wait at 64 s.
    EXPECT_EQ(waits[4], "Interstitial Load failed: NoAdAvailable\nRetrying in 32s...");
    EXPECT_EQ(waits[6], "Interstitial Load failed: NoAdAvailable\nRetrying in 64s...");
    EXPECT_TRUE(log.Contains("Interstitial failed to load with error code: NoAdAvailable"));
    EXPECT_TRUE(log.Contains("Rewarded ad failed to load with error code: NoAdAvailable"));
}

TEST_F(AdsManagerTest, EachFormatCountsItsOwnFailuresAndASuccessStartsTheCountAgain)
{
    // The interstitial unit is a placeholder: it fails at every try; the rewarded one loads.
    Write("assets/Ads/AdsManagerSettings.json", R"({"type": "Velloran.AdsManagerSettings", "SdkKey": ")" + TestKey +
                                                    R"(", "BannerAdUnitId": ")" + BannerUnit +
                                                    R"(", "InterstitialAdUnitId": "INSERT", "RewardedAdUnitId": ")" +
                                                    RewardedUnit + R"("})");
    // The settings written above replace those from SetUp() and must be in place before the run
    // loads them.
    Start(ManagerObject());
    RunUntil(30.0);
    // The fifth failure would come near 32.8 s (16.3 + 16 + 0.5), so stopping at 30 s gives
    // exactly four.
    EXPECT_EQ(Manager().InterstitialRetryAttempt(), 4);   // failed near 0.8, 3.3, 7.8, 16.3 s
    EXPECT_EQ(Manager().RewardedRetryAttempt(), 0);
    ASSERT_TRUE(Service().IsAdReady(AdFormat::Rewarded, RewardedUnit));

    // The rewarded ad shows and closes; its next load finds nothing: the first wait, 2 s.
    engine::AdSimulation noFill = Service().Simulation();
    // Changed in the middle of the run, this affects the loads still to come. The rewarded ad that
    // is already loaded can still be shown.
    noFill.fillRate = 0.0f;
    Service().SetSimulation(noFill);
    Manager().ShowRewardedAd("");
    // The ad closes after 4 s and the new load fails 0.5 s later, so one failure has happened and
    // its retry, due at about 6.5 s, has not.
    RunFor(5.0);
    EXPECT_EQ(Manager().RewardedRetryAttempt(), 1);
    std::vector<engine::AdServiceCall> requests = CallsOf(Kind::Request, RewardedUnit);
    ASSERT_GE(requests.size(), 2u);
    // The newest request at this point is the one made when the ad closed, since the retry is
    // still to come.
    double afterClose = requests.back().time;
    // Now about 8 s after the show: the first retry has gone out, and the second, 4 s after its
    // failure, has not. The newest request is therefore the first retry.
    RunFor(3.0);
    // CallsOf() returns a copy, so the list has to be fetched again to see the new request.
    requests = CallsOf(Kind::Request, RewardedUnit);
    ASSERT_GE(requests.size(), 1u);
    EXPECT_NEAR(requests.back().time - afterClose, 0.55 + 2.0, 0.051);   // the load's 0.5 s, a frame, the wait

    // Three more failures, then a success: the next failure waits 2 s again.
    RunFor(60.0);
    EXPECT_GE(Manager().RewardedRetryAttempt(), 4);
    noFill.fillRate = 1.0f;
    Service().SetSimulation(noFill);
    // Longer than the longest wait of 64 s plus a load, so whichever retry is pending runs with
    // ads available again and resets the count.
    RunFor(70.0);
    EXPECT_EQ(Manager().RewardedRetryAttempt(), 0);
    // The restored fill rate does not help this format, because its ad unit is still the
    // placeholder.
    EXPECT_GE(Manager().InterstitialRetryAttempt(), 6);   // untouched by the rewarded success
}

TEST_F(AdsManagerTest, RetriesStillPendingEndWithTheManager)
{
    Simulate(R"("startSeconds": 0.2, "loadSeconds": 0.5, "fillRate": 0)");
    Start(ManagerObject());
    RunUntil(1.0);   // both formats failed once; their retries are due at about 2.8 s
    ASSERT_EQ(Manager().RewardedRetryAttempt(), 1);
    // The baseline for the check below: after the manager is destroyed, the service must record no
    // further call.
    size_t before = Service().Calls().size();
    engine::LogCapture log;
    engine::Destroy(Object("Ads"));
    // Covers the retries due at about 2.8 s and also the ones that would follow them near 7.3 s.
    RunFor(10.0);
    EXPECT_EQ(Service().Calls().size(), before);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(AdsManagerTest, AShowWithNoAdReadyOnlyLogsAndAShowWithOnePassesThePlacementOn)
{
    Start(ManagerObject());
    ManagerEar ear(Manager());
    {
        // Before anything has loaded.
        engine::LogCapture log;
        Manager().ShowRewardedAd("Shop");
        Manager().ShowInterstitialAd("Default");
        RunFor(0.2);
        EXPECT_EQ(Lines(log), (std::vector<std::string>{"Rewarded Ad not ready", "Interstitial Ad not ready"}));
        EXPECT_EQ(CountOf(Kind::Present, RewardedUnit) + CountOf(Kind::Present, InterstitialUnit), 0u);
        EXPECT_TRUE(ear.heard.empty());
        // Showing an ad does not set the active placement, even though a placement was passed in.
        EXPECT_FALSE(Manager().activePlacementId.has_value());
    }
    RunUntil(2.0);
    ASSERT_TRUE(Manager().IsInterstitialAvailable());

    struct Case
    {
        const char* name;
        AdFormat format;
        std::string placement;                   // passed to the manager
        // nullopt means that no placement was passed, which is different from an empty one.
        std::optional<std::string> passedOn;     // what the service was asked to show with
    };
    // The formats treat an empty placement differently: the interstitial is shown with none, while
    // the rewarded ad passes the empty string on.
    const Case cases[] = {
        {"interstitial with a placement", AdFormat::Interstitial, "Default", "Default"},
        {"interstitial, empty placement", AdFormat::Interstitial, "", std::nullopt},
        {"rewarded, empty placement", AdFormat::Rewarded, "", ""},
        {"rewarded with a placement", AdFormat::Rewarded, "Shop", "Shop"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        bool rewarded = c.format == AdFormat::Rewarded;
        // Of the two arguments only the second, the placement, reaches the service.
        if (rewarded)
            Manager().ShowRewardedVideoAd("Ignored name", c.placement);
        else
            Manager().ShowInterstitialAd(c.placement);
        EXPECT_EQ(Lines(log).at(0), rewarded ? "Showing Rewarded Ad" : "Showing interstitial Ad");
        std::vector<engine::AdServiceCall> shows = CallsOf(Kind::Present, rewarded ? RewardedUnit : InterstitialUnit);
        ASSERT_FALSE(shows.empty());
        // All cases share one run, so earlier shows of the same format are in the list too and
        // only the last belongs to this case.
        EXPECT_EQ(shows.back().placement, c.passedOn);
        // A show of 4 s and a load of 0.5 s fit in 6 s. The next case needs that new ad, or its
        // show would only log that none is ready.
        RunFor(6.0);   // shown, closed, loaded again
    }
}

TEST_F(AdsManagerTest, AnInterstitialReportsClosedAtItsDisplayAndItsCloseOnlyAsksForTheNext)
{
    Start(ManagerObject());
    RunUntil(2.0);
    ManagerEar ear(Manager());
    engine::LogCapture log;
    size_t requests = CountOf(Kind::Request, InterstitialUnit);
    Manager().ShowInterstitialAd("Default");
    // Two frames, enough for the display to be reported but far from the ad's end at 4 s.
    RunFor(0.1);
    // Both events come from the display, with "closed" first. Listeners therefore hear it while
    // the ad is still on screen.
    EXPECT_EQ(ear.Names(), (std::vector<std::string>{"InterstitialClosed", "InterstitialShowSucceeded"}));
    for (const auto& entry : ear.heard)
    {
        EXPECT_EQ(entry.placementId, std::optional<std::string>("Default"));
        EXPECT_TRUE(entry.interstitialFlag);   // raised before the flag turns false
    }
    EXPECT_FALSE(Manager().IsInterstitialAvailable());
    EXPECT_TRUE(log.Contains("Interstitial ad was displayed'"));
    EXPECT_TRUE(log.Contains("Interstitial revenue paid"));

    // Stops about 4.1 s after the show, between the close at 4 s and the next load at 4.5 s, so
    // "InterstitialReady" has not been heard yet and the count stays at two.
    RunFor(4.0);   // the ad ends: no event, the next one asked for
    EXPECT_EQ(ear.heard.size(), 2u);
    EXPECT_TRUE(log.Contains("Interstitial dismissed"));
    EXPECT_EQ(CountOf(Kind::Request, InterstitialUnit), requests + 1);
    RunFor(1.0);
    EXPECT_EQ(ear.Names().back(), "InterstitialReady");
    EXPECT_TRUE(Manager().IsInterstitialAvailable());
}

TEST_F(AdsManagerTest, ARewardedAdWatchedToTheEndGrantsAndOneClosedEarlyDoesNot)
{
    struct Case
    {
        const char* name;
        const char* simulation;
        bool granted;
    };
    const Case cases[] = {
        {"watched", R"("startSeconds": 0.2, "loadSeconds": 0.5, "displaySeconds": 4)", true},
        {"closed halfway", R"("startSeconds": 0.2, "loadSeconds": 0.5, "displaySeconds": 4, "watchesRewardedToEnd": false)",
         false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Rewritten on each pass, before Start(), so that the new run reads it.
        Simulate(c.simulation);
        Start(ManagerObject());
        RunUntil(2.0);
        ManagerEar ear(Manager());
        engine::LogCapture log;
        size_t requests = CountOf(Kind::Request, RewardedUnit);
        // The name comes first and the placement id second, as the checks at the end of the loop
        // show. The show below gets its placement separately.
        Manager().SetPlacement("Sale", "Shop");
        Manager().ShowRewardedAd("Shop");
        RunFor(0.1);
        // Displayed: the availability goes false, raised while the flag is still true.
        ASSERT_EQ(ear.Names(), (std::vector<std::string>{"Availability"}));
        EXPECT_FALSE(ear.heard[0].available);
        EXPECT_TRUE(ear.heard[0].rewardedFlag);
        EXPECT_FALSE(ear.heard[0].placementId.has_value());
        EXPECT_FALSE(Manager().IsRewardedVideoAdAvailable(""));
        // About 4.1 s after the show. An ad watched to the end has just closed and its successor
        // is not loaded yet, so no second availability event appears. One closed at 2 s has its
        // successor by about 2.5 s.
        RunFor(4.0);
        if (c.granted)
        {
            ASSERT_EQ(ear.Names(), (std::vector<std::string>{"Availability", "Rewarded"}));
            EXPECT_EQ(ear.Last("Rewarded").placementId, std::optional<std::string>("Shop"));
            EXPECT_TRUE(log.Contains("Rewarded ad received reward. Ad ID: RewardedAdUnitId"));
        }
        else
        {
            // Closed at 2 s; the next ad has loaded since, and no reward came.
            EXPECT_EQ(ear.Names(), (std::vector<std::string>{"Availability", "Availability"}));
            EXPECT_TRUE(ear.heard[1].available);
            EXPECT_EQ(log.Count("Rewarded ad received reward. Ad ID: RewardedAdUnitId"), 0);
        }
        EXPECT_TRUE(log.Contains("Rewarded ad displayed. Ad ID: RewardedAdUnitId"));
        EXPECT_TRUE(log.Contains("Rewarded ad dismissed. Ad ID: RewardedAdUnitId"));
        EXPECT_TRUE(log.Contains("Rewarded ad revenue paid"));
        EXPECT_EQ(CountOf(Kind::Request, RewardedUnit), requests + 1);   // asked again once closed
        // The manager never touches the active placement itself.
        EXPECT_EQ(Manager().activePlacementId, std::optional<std::string>("Shop"));
        // Resetting leaves empty strings, not the missing value the active placement has before
        // one is set.
        Manager().ResetPlacement();
        EXPECT_EQ(Manager().activePlacementId, std::optional<std::string>(""));
        EXPECT_EQ(Manager().activePlacementName, std::optional<std::string>(""));
        // Ends this run and drops the loaded assets, as Restart() does, so the next pass starts
        // from the rewritten files.
        runtime.reset();
        engine::AssetDatabase::Global().Clear();
    }
}

TEST_F(AdsManagerTest, AFailedDisplayReportsTheAdUnitAndAsksForAnotherAdAtOnce)
{
    Start(ManagerObject());
    RunUntil(2.0);
    engine::AdSimulation broken = Service().Simulation();
    // Every display now fails, although both ads were loaded before the change.
    broken.displayFailureChance = 1.0f;
    Service().SetSimulation(broken);
    ManagerEar ear(Manager());
    engine::LogCapture log;
    size_t rewardedRequests = CountOf(Kind::Request, RewardedUnit);
    size_t interstitialRequests = CountOf(Kind::Request, InterstitialUnit);
    Manager().ShowRewardedAd("Shop");
    Manager().ShowInterstitialAd("");
    // Shorter than the 0.5 s load, so the checks see the state after the failure and before the
    // replacement ads arrive.
    RunFor(0.1);
    // An interstitial that fails to display is reported through its load-failed event, while the
    // rewarded ad has a show-failed event of its own.
    EXPECT_EQ(ear.Names(), (std::vector<std::string>{"RewardedShowFailed", "InterstitialLoadFailed"}));
    // The placement field carries the ad unit here, not the "Shop" passed to the show.
    EXPECT_EQ(ear.Last("RewardedShowFailed").placementId, std::optional<std::string>(RewardedUnit));
    EXPECT_EQ(ear.Last("InterstitialLoadFailed").placementId, std::optional<std::string>(InterstitialUnit));
    EXPECT_TRUE(ear.Last("InterstitialLoadFailed").interstitialFlag);   // before it turns false
    EXPECT_TRUE(Manager().IsRewardedVideoAdAvailable(""));             // the rewarded flag is left as it was
    EXPECT_FALSE(Manager().IsInterstitialAvailable());
    // The new requests are already there after 0.1 s, so a failed display does not go through the
    // 2 s back-off.
    EXPECT_EQ(CountOf(Kind::Request, RewardedUnit), rewardedRequests + 1);
    EXPECT_EQ(CountOf(Kind::Request, InterstitialUnit), interstitialRequests + 1);
    EXPECT_TRUE(log.Contains("Rewarded ad failed to display with error code: PlaybackFailed"));
    EXPECT_TRUE(log.Contains("Interstitial failed to display with error code: PlaybackFailed"));
    EXPECT_EQ(Manager().RewardedRetryAttempt(), 0);   // display failures don't count
}

TEST_F(AdsManagerTest, AvailabilityEventsComeBeforeTheFlagsChange)
{
    Start(ManagerObject());
    ManagerEar ear(Manager());
    RunUntil(2.0);
    ASSERT_EQ(ear.Names(), (std::vector<std::string>{"Initialized", "Availability", "InterstitialReady"}));
    EXPECT_TRUE(ear.heard[1].available);
    EXPECT_FALSE(ear.heard[1].rewardedFlag);       // still false inside the event
    EXPECT_FALSE(ear.heard[2].interstitialFlag);
    EXPECT_TRUE(Manager().IsRewardedVideoAdAvailable("whatever"));
    EXPECT_TRUE(Manager().IsInterstitialAvailable());

    // Failed loads reported after the successes (a retry still under way may fail): the
    // interstitial's flag stays, the rewarded one turns off after its event.
    ear.heard.clear();
    engine::AdService& service = Service();
    // Raised directly on the service's events, so the handlers run at once and no frame is needed
    // before the checks. The ids must be the manager's own, because it ignores other units.
    service.FullScreenEvents(AdFormat::Interstitial).LoadFailed.Invoke(InterstitialUnit, {engine::AdFailureCode::NoAdAvailable, ""});
    service.FullScreenEvents(AdFormat::Rewarded).LoadFailed.Invoke(RewardedUnit, {engine::AdFailureCode::NoAdAvailable, ""});
    ASSERT_EQ(ear.Names(), (std::vector<std::string>{"InterstitialLoadFailed", "Availability"}));
    EXPECT_EQ(ear.heard[0].placementId, std::optional<std::string>(InterstitialUnit));
    EXPECT_TRUE(Manager().IsInterstitialAvailable());
    EXPECT_FALSE(ear.heard[1].available);
    EXPECT_TRUE(ear.heard[1].rewardedFlag);
    EXPECT_FALSE(ear.heard[1].placementId.has_value());
    EXPECT_FALSE(Manager().IsRewardedVideoAdAvailable(""));
    // The earlier successes had left both counts at 0, so a single failure gives 1.
    EXPECT_EQ(Manager().InterstitialRetryAttempt(), 1);
    EXPECT_EQ(Manager().RewardedRetryAttempt(), 1);
}

TEST_F(AdsManagerTest, WithLogsOffTheRewardedLoadedLineIsTheOnlyOneLeft)
{
    engine::LogCapture log;
    // The extra field is pasted into the component's JSON after "settings", hence the leading
    // comma.
    Start(ManagerObject(R"(, "showLogs": false)"));
    RunUntil(2.0);
    Manager().ShowRewardedAd("");
    Manager().ShowInterstitialAd("");
    RunFor(6.0);
    std::vector<std::string> lines = Lines(log);
    ASSERT_FALSE(lines.empty());
    for (const std::string& line : lines)
        EXPECT_EQ(line, "Rewarded ad loaded");
    EXPECT_GE(lines.size(), 2u);   // the first ad and the one after the show
}

TEST_F(AdsManagerTest, TheBannerShowsOnceLoadedUnlessTheSceneSaysOtherwise)
{
    for (bool showWhenReady : {true, false})
    {
        SCOPED_TRACE(showWhenReady ? "shows" : "stays hidden");
        // The std::string is needed for the concatenation: two plain character pointers cannot be
        // added.
        Start(ManagerObject(std::string(R"(, "showBannerWhenReady": )") + (showWhenReady ? "true" : "false")));
        RunUntil(2.0);
        // Points into the service, so it must not be used after the runtime is reset at the end of
        // the pass.
        const engine::AdView* banner = Service().FindView(AdFormat::Banner, BannerUnit);
        ASSERT_NE(banner, nullptr);
        // The banner loads in both passes; the setting decides only whether it becomes visible.
        EXPECT_TRUE(banner->loaded);
        EXPECT_EQ(banner->visible, showWhenReady);
        EXPECT_EQ(banner->anchor, engine::AdViewAnchor::Bottom);
        EXPECT_EQ(banner->background, engine::Color(0, 0, 0, 1));
        runtime.reset();
        engine::AssetDatabase::Global().Clear();
    }
}

TEST_F(AdsManagerTest, DisablingAndEnablingAsksForEveryFormatAgainWithTheHandlersAttachedOnce)
{
    Start(ManagerObject());
    RunUntil(2.0);
    Object("Ads").SetSelfActive(false);
    Object("Ads").SetSelfActive(true);
    // Two from the start and one from enabling again. No frame has run in between, so the request
    // is made inside SetSelfActive(true) itself.
    EXPECT_EQ(CountOf(Kind::Request, RewardedUnit), 3u);
    EXPECT_EQ(CountOf(Kind::CreateView, BannerUnit), 3u);
    engine::LogCapture log;
    RunFor(1.0);
    // The service answers the request for the ready rewarded ad; one handler hears it.
    EXPECT_EQ(log.Count("Rewarded ad loaded"), 1);
    EXPECT_EQ(log.Count("Banner ad loaded"), 1);

    // Disabled, it hears nothing.
    Object("Ads").SetSelfActive(false);
    log.Clear();
    // Asks for the manager's own unit directly at the service, so a handler left attached would
    // log the answer.
    Service().RequestAd(AdFormat::Rewarded, RewardedUnit);
    RunFor(1.0);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(AdsManagerTest, AdsOfOtherAdUnitsInTheSameRunAreNotTheManagers)
{
    Start(ManagerObject());
    RunUntil(2.0);
    ManagerEar ear(Manager());
    engine::LogCapture log;
    // Another component shows a rewarded ad of its own unit through the same service.
    Service().RequestAd(AdFormat::Rewarded, PanelRewardedUnit);
    Service().RequestAd(AdFormat::Interstitial, PanelInterstitialUnit);
    RunFor(1.0);
    // Each show is followed by 5 s, longer than the 4 s display, so the reward, the close and the
    // revenue reports all happen while the ear and the log are listening.
    Service().PresentAd(AdFormat::Rewarded, PanelRewardedUnit, "Panel");
    RunFor(5.0);
    Service().PresentAd(AdFormat::Interstitial, PanelInterstitialUnit);
    RunFor(5.0);
    Service().CreateView(AdFormat::Banner, PanelBannerUnit, engine::AdViewAnchor::Top);
    RunFor(1.0);
    EXPECT_TRUE(ear.heard.empty());   // no reward, no availability change, no interstitial event
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_TRUE(Manager().IsRewardedVideoAdAvailable(""));
    EXPECT_TRUE(Manager().IsInterstitialAvailable());
    // The two requests from the start only.
    EXPECT_EQ(CountOf(Kind::Request, RewardedUnit), 2u);   // not asked again for someone else's close
}

TEST_F(AdsManagerTest, WithoutSettingsTheAdUnitsStayPlaceholdersThatNeverLoad)
{
    engine::LogCapture log;
    // Written out by hand because ManagerObject() always adds the settings field.
    Start(R"({"name": "Ads", "components": [{"type": "Velloran.AdsManager"}]})");
    EXPECT_TRUE(log.Contains("AdsManager on 'Ads' has no settings; its ad units stay placeholders and no ad will load"));
    RunUntil(10.0);
    EXPECT_FALSE(Manager().IsRewardedVideoAdAvailable(""));
    // The failures come from the service not knowing the placeholder unit, so waiting longer or
    // retrying cannot make an ad load.
    EXPECT_TRUE(log.Contains("Rewarded ad failed to load with error code: UnknownAdUnit"));
    EXPECT_TRUE(log.Contains("Banner ad failed to load with error code: UnknownAdUnit"));
    EXPECT_TRUE(log.Contains("Ad service: started without an account key"));
}

} // namespace
